// How the page shows the picture and its printouts: every pixel of the
// picture drawn the same on the common panels, measured on screenshots, and
// a printout's page carrying the printout's own title.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { options, check, scratch, onEngines } = require('../test_context');
const { script, classFolder, runDesktop } = require('../desktop_side');
const { engine, engineName, openPage, type, sameSnapshots } = require('../page_driver');

// The panels of the schools' devices: CSS pixels and scale.
const kPanels = [
  { width: 1366, height: 768, scale: 1 },
  { width: 1920, height: 1080, scale: 1 },
  { width: 1024, height: 768, scale: 1 },
  { width: 390, height: 844, scale: 3 },
];

// The picture's frame as stripes one pixel wide (`axis` columns or rows),
// drawn as the page draws it; the program draws no more meanwhile. Around
// the picture the page is a colour no stripe has (red, no green), so that
// a screenshot that takes a device pixel more at an edge (firefox rounds
// the clip outwards) is measured on the picture's pixels alone.
function showStripes(tab, axis) {
  return tab.evaluate((along) => {
    window.page.show = () => {};
    document.getElementById('picture').style.background = 'rgb(128, 0, 0)';
    const frame = document.getElementById('frame');
    const context = frame.getContext('2d');
    const image = context.createImageData(frame.width, frame.height);
    for (let y = 0; y < frame.height; ++y) {
      for (let x = 0; x < frame.width; ++x) {
        const value = (along === 'columns' ? x : y) % 2 ? 255 : 0;
        image.data.set([value, value, value, 255], (y * frame.width + x) * 4);
      }
    }
    context.putImageData(image, 0, 0);
    drawPicture();
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height, count: along === 'columns' ? frame.width : frame.height };
  }, axis);
}

// The screenshot's middle line across the stripes, as the display shows it:
// for each white stripe its light in device pixels (a blend counting as its
// share) and whether one device pixel of it is wholly white, and the same
// of the black ones in darkness.
function measureStripes(tab, shot, axis, count) {
  return tab.evaluate(async (png, along, stripes) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    // The line's device pixels of the picture: grey (or black, or white), not the page's red around it.
    const line = [];
    for (let d = 0; d < (along === 'columns' ? image.width : image.height); ++d) {
      const x = along === 'columns' ? d : image.width >> 1;
      const y = along === 'columns' ? image.height >> 1 : d;
      const at = (y * image.width + x) * 4;
      if (Math.abs(pixels[at] - pixels[at + 1]) < 16) line.push(pixels[at] / 255);
    }
    const length = line.length;
    // The runs of wholly white or wholly black device pixels: one for each
    // stripe that has one of its own, alternating. A stripe's width is its
    // colour's share of the pixels from its neighbours' runs to theirs.
    const runs = [];
    line.forEach((value, d) => {
      const colour = value >= 0.98 ? 'white' : value <= 0.02 ? 'black' : null;
      if (!colour) return;
      const last = runs[runs.length - 1];
      if (last && last.colour === colour && last.end === d) last.end = d + 1;
      else runs.push({ colour, start: d, end: d + 1 });
    });
    const alternating = runs.every((run, k) => k === 0 || run.colour !== runs[k - 1].colour);
    const widths = [];
    for (let k = 1; k + 1 < runs.length; ++k) {
      let width = 0;
      for (let d = runs[k - 1].end; d < runs[k + 1].start; ++d)
        width += runs[k].colour === 'white' ? line[d] : 1 - line[d];
      widths.push(width);
    }
    return { length, stripes: alternating ? runs.length : -1, widths };
  }, shot, axis, count);
}

module.exports = {
  // On each panel every pixel of the picture keeps a device pixel of its own
  // colour, in both directions, and all are near the same width; the
  // figures go to the log. In firefox-esr as well; WebKit's driver sets no
  // device scale.
  'even-pixels': onEngines(['firefox'], async (s) => {
    const tab = await openPage(s.browser, s.url);
    // The picture as it is for the lessons: the storage notice, shown once
    // above it (in firefox three lines at 1024 wide), is put away first.
    await tab.evaluate(() => {
      if (!document.getElementById('storage-notice').hidden) document.getElementById('storage-notice-close').click();
    });
    for (const panel of kPanels) {
      await tab.setViewport({ width: panel.width, height: panel.height, deviceScaleFactor: panel.scale });
      for (const axis of ['columns', 'rows']) {
        const box = await showStripes(tab, axis);
        const shot = await tab.screenshot({ encoding: 'base64', clip: box });
        const m = await measureStripes(tab, shot, axis, box.count);
        const scale = m.length / box.count;
        const most = Math.max(...m.widths);
        const least = Math.min(...m.widths);
        const what = `${panel.width}×${panel.height} at scale ${panel.scale}, ${axis}`;
        console.log(`${what}: ${box.count} pixels on ${m.length} device pixels (${scale.toFixed(3)} each), ` +
          `drawn ${least.toFixed(2)} to ${most.toFixed(2)} wide`);
        check(m.stripes === box.count,
          `${what}: ${m.stripes} pixels of ${box.count} have a device pixel of their own colour (-1: not alternating)`);
        check(least > scale - 0.75 && most < scale + 0.75,
          `${what}: pixels ${least.toFixed(2)} to ${most.toFixed(2)} device pixels wide, for ${scale.toFixed(3)}`);
      }
    }
  }),

  // While a printout's page is shown, the page carries the printout's own
  // title: in the print dialog's header and as the PDF's name, here as
  // chromium prints the page's title in a PDF's header. firefox-esr's print
  // over WebDriver BiDi has no header to ask for: there the title the page
  // carries when it prints is held, and the PDF holds the printout.
  'print-title': onEngines(['firefox'], async (s) => {
    const keys = script(options.scripts, 'printout.keys');
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      window.printTitles = [];
      const counted = window.print;
      window.print = () => { window.printTitles.push(document.title); counted(); };
    }));
    const pageTitle = await tab.title();
    await type(tab, keys.slice(0, keys.lastIndexOf('<expect Spatie = terug naar menu.>')));
    await tab.waitForFunction(() => window.printTitles.length > 0);
    const { title, printed, printout } = await tab.evaluate(() => ({ title: window.page.printouts[0].title,
      printed: window.printTitles, printout: window.page.printouts[0].text }));
    check(title && title !== pageTitle && printed[0] === title, `printed as "${printed}", the printout's "${title}"`);
    const pdf = path.join(scratch('print'), 'afdruk.pdf');
    const header = engine === 'chromium';
    await tab.pdf({ path: pdf, margin: { top: '2cm', bottom: '1cm' }, ...(header ? { displayHeaderFooter: true,
      headerTemplate: '<span class="title" style="font-size:9px"></span>', footerTemplate: '<span></span>' } : {}) });
    const text = spawnSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).stdout;
    if (header) check(text.includes(title), `the PDF's header holds no "${title}":\n${text.slice(0, 300)}`);
    else console.log(`${engineName} prints no header over WebDriver BiDi: its PDF's header is not looked at`);
    const words = (t) => t.replace(/\s+/g, ' ');
    const line = printout.split('\n').map((l) => l.trim()).find((l) => /[a-z]{4}/i.test(l));
    check(line && words(text).includes(words(line)), `the PDF holds no "${line}" of the printout:\n${text.slice(0, 300)}`);
    await tab.keyboard.press('Escape');
    check(await tab.title() === pageTitle, `after the printout the page is called ${await tab.title()}`);
    console.log(`the printout's title: ${title}`);
  }),

  // Lesson 1 with a snapshot at every space bar leaves the console without
  // a warning or an error: the snapshots copy the pixels the page keeps
  // (chromium warns of a canvas read back again and again), and are the
  // runner's.
  'quiet-console': onEngines(['firefox'], async (s) => {
    let taken = 0;
    const keys = script(options.scripts, 'lesson1.keys').replace(/<space>/g, () => `<space><snap step${++taken}>`);
    const snaps = runDesktop(classFolder(), keys);
    const said = [];
    const tab = await openPage(s.browser, s.url, (t) => t.on('console', (message) => {
      if (['warn', 'warning', 'error'].includes(message.type())) said.push(`${message.type()}: ${message.text()}`);
    }));
    const names = await type(tab, keys);
    await sameSnapshots(tab, names, snaps);
    check(names.length >= 3 && said.length === 0, `${names.length} snapshots; the console said:\n${said.join('\n')}`);
  }),
};
