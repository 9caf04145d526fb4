// The page around the picture: the focus, the print view and the cost of waiting.
'use strict';
const fs = require('fs');
const path = require('path');
const { options, check, onEveryEngine } = require('../test_context');
const { script, classFolder, runDesktop, kStartLessonTwo } = require('../desktop_side');
const {
  engineName, openPage, programIdle, type, sameSnapshots, mainThreadMetrics, browserCpuSeconds,
} = require('../page_driver');

module.exports = {
  // A press on the picture gives the keys back to the program after a
  // control of the page had them: the menu's 2 starts lesson 2 as in the runner.
  'focus-back': onEveryEngine(async (s) => {
    const keys = `${kStartLessonTwo}<snap lesson>`;
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await type(tab, '<snap start>');
    // The middle of the picture, once the page has laid it out there.
    await tab.waitForFunction(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return box.width > 100 && at && at.id === 'screen';
    });
    const middle = await tab.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await tab.mouse.click(middle.x, middle.y);  // the first press takes the focus; the main menu takes no mouse
    await tab.focus('#download-folder');
    await tab.mouse.click(middle.x, middle.y);
    const focus = await tab.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    check(focus === 'screen', `the keys went to ${focus}`);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  }),

  // A printout opens the print page with the printout's text, and its bytes are the desktop's.
  printout: onEveryEngine(async (s) => {
    const keys = script(options.scripts, 'printout.keys');
    const folder = classFolder('printer = spool:printer\n');
    runDesktop(folder, keys);
    const job = fs.readFileSync(path.join(folder, 'printer', 'job-000001.prn'));
    const tab = await openPage(s.browser, s.url);
    await type(tab, keys.slice(0, keys.lastIndexOf('<expect Spatie = terug naar menu.>')));  // up to the print
    await tab.waitForFunction(() => window.page.printouts.length > 0);
    const shown = await tab.evaluate(() => ({
      bytes: Array.from(window.page.printouts[0].bytes), file: window.page.printouts[0].file,
      sheets: Array.from(document.querySelectorAll('#print-sheets .sheet'), (sheet) => sheet.textContent),
      visible: !document.getElementById('print-view').hidden, dialogs: window.printDialogs,
    }));
    check(Buffer.from(shown.bytes).equals(job), 'the printout\'s bytes differ from the desktop spool\'s job');
    check(shown.visible && shown.dialogs === 1, `print view shown: ${shown.visible}, dialogs: ${shown.dialogs}`);
    const pages = job.toString('latin1').split('\f').filter((page, i, all) => i < all.length - 1 || page.trim());
    check(shown.sheets.length === pages.length, `${shown.sheets.length} sheets for ${pages.length} pages`);
    const firstLines = pages[0].split(/\r?\n/).map((line) => line.replace(/\r/g, '').trimEnd()).filter(Boolean);
    const sheetLines = shown.sheets[0].split('\n').map((line) => line.trimEnd()).filter(Boolean);
    check(JSON.stringify(sheetLines) === JSON.stringify(firstLines), `the first sheet:\n${shown.sheets[0]}`);
    check(/^.*_resultaten_JANSEN\.prn$/.test(shown.file), `the .prn file's name: ${shown.file}`);
    // The view keeps the keys while it stands (the results menu's 1 would show
    // the graph under it), and Escape closes it.
    const pushed = await tab.evaluate(() => {
      window.pushedKeys = [];
      const push = window.page.push;
      window.page.push = (event) => { window.pushedKeys.push(event); push(event); };
      return document.activeElement.id;
    });
    check(pushed === 'print-close', `the print view's focus: ${pushed}`);
    await tab.keyboard.press('1');
    await tab.keyboard.press('Escape');
    const after = await tab.evaluate(() => ({ keys: window.pushedKeys, hidden: document.getElementById('print-view').hidden,
      focus: document.activeElement.id }));
    check(after.keys.length === 0 && after.hidden && after.focus === 'screen', `after 1 and Escape: ${JSON.stringify(after)}`);
    console.log(`printout: ${job.length} bytes, ${shown.sheets.length} sheets, ${shown.file}`);
  }),

  // Waiting costs the page nothing: the menu shown, the program wakes and
  // draws only for its blinking text, and the browser stays idle, as the
  // CPU time of its processes counts (and in chromium the DevTools
  // protocol's performance metrics of the main thread); on lesson 2's first
  // screen, which does not blink, it never wakes.
  idle: onEveryEngine(async (s) => {
    const started = Date.now();
    const tab = await openPage(s.browser, s.url);
    console.log(`start-up to the menu: ${Date.now() - started} ms`);
    const metrics = await mainThreadMetrics(tab);
    // The blinking line's half period: the bound of its frames in the time the page's clock measured.
    const blink = 16 * 16684e-6;
    for (const [screen, keys, blinks] of [['the menu', '', true], ['lesson 2', '2', false]]) {
      await type(tab, keys);
      await programIdle(tab);
      await new Promise((r) => setTimeout(r, 500));  // the screen drawn whole
      const measure = async () => ({
        ...(metrics ? await metrics() : {}), cpu: browserCpuSeconds(s.browser),
        ...(await tab.evaluate(() => ({ frames: page.frames, waits: page.waits, now: performance.now() }))),
      });
      const before = await measure();
      await new Promise((r) => setTimeout(r, 5000));
      const after = await measure();
      const seconds = (after.now - before.now) / 1000;
      const mostFrames = blinks ? Math.ceil(seconds / blink) + 1 : 0;
      const frames = after.frames - before.frames;
      const cpu = (after.cpu - before.cpu) * 1000 / seconds;
      const task = (after.TaskDuration - before.TaskDuration) * 1000 / seconds;
      console.log(`idle on ${screen} in ${engineName}: ` +
        `${cpu.toFixed(1)} ms of CPU time a second in all its processes, ` +
        (metrics ? `${task.toFixed(1)} ms of main-thread tasks a second, ` +
          `${((after.ScriptDuration - before.ScriptDuration) * 1000 / seconds).toFixed(1)} ms of it script, ` : '') +
        `${((after.waits - before.waits) / seconds).toFixed(1)} wake-ups of the program a second, ` +
        `${frames} frames in ${seconds.toFixed(2)} s`);
      check(frames <= mostFrames,
        `${screen}: ${frames} frames drawn in ${seconds.toFixed(2)} s, at most ${mostFrames} expected`);
      const wakeUps = after.waits - before.waits;
      check(wakeUps <= mostFrames, `${screen}: the program woke ${wakeUps} times in ${seconds.toFixed(2)} s`);
      // A page that kept the program running would be busy all the time.
      if (metrics) check(task < 250, `${screen}: the main thread was busy ${task.toFixed(1)} ms a second`);
      check(cpu < 500, `${screen}: the browser's processes took ${cpu.toFixed(1)} ms of CPU a second`);
    }
  }),
};
