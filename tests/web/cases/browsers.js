// What the page needs of the browser: every browser tested has it all, the
// program starts and the page notes nothing; a browser without what one
// control needs gets a Dutch note of it and the program still starts; one
// without what the program cannot do without gets a Dutch message in the
// picture's place and no program that would fail.
'use strict';
const { check, onEveryEngine } = require('../test_context');
const { engineName, openPage, openTab } = require('../page_driver');

// The note or message of the page, and whether its program started.
function whatPageSays(tab) {
  return tab.evaluate(() => {
    const shown = document.getElementById('browser-check');
    return {
      text: shown.hidden ? null : shown.textContent,
      picture: getComputedStyle(document.getElementById('picture')).display,
      controls: getComputedStyle(document.getElementById('controls')).display,
      program: Boolean(document.querySelector('script[src="velmorante.js"]')), frames: window.page && window.page.frames,
    };
  });
}

module.exports = {
  // All there, and the first frame's time after the navigation started (by the page's clock).
  'browser-complete': onEveryEngine(async (s) => {
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      const look = setInterval(() => {
        if (!window.page || !(window.page.frames > 0)) return;
        window.firstFrameAt = performance.now();
        clearInterval(look);
      }, 1);
    }));
    const said = await whatPageSays(tab);
    check(said.text === null && said.program, `${engineName}: ${JSON.stringify(said)}`);
    const missing = await tab.evaluate(() => [...browserCheck.missing, ...browserCheck.notes]);
    check(missing.length === 0, `${engineName} lacks: ${missing}`);
    console.log(`${engineName}: the first frame ${Math.round(await tab.evaluate(() => window.firstFrameAt))} ms ` +
      'after the navigation started');
  }),

  // No zip unpacking (Safari before 16.4, Firefox before 113): a note, and the program runs.
  'browser-lacks-unzip': onEveryEngine(async (s) => {
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      delete window.DecompressionStream;
    }));
    const said = await whatPageSays(tab);
    check(said.program && said.frames > 0 && said.picture !== 'none', `the program: ${JSON.stringify(said)}`);
    check(said.text === 'Let op: "Klasmap laden (zip)" neemt in deze browser alleen een zip zonder compressie, ' +
      'zoals "Klasmap downloaden (zip)" die maakt: de browser kan geen zip uitpakken.', `the page says: ${said.text}`);
  }),

  // No WebAssembly (a browser with it switched off): the message instead of a black picture.
  'browser-lacks-webassembly': onEveryEngine(async (s) => {
    const tab = await openTab(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      delete window.WebAssembly;
    }));
    await tab.waitForFunction(() => document.readyState === 'complete');
    const said = await whatPageSays(tab);
    check(!said.program && !(said.frames > 0) && said.picture === 'none' && said.controls === 'none',
      `the program: ${JSON.stringify(said)}`);
    check(said.text === 'Het lesprogramma werkt niet in deze browser: WebAssembly ontbreekt. Open deze pagina in ' +
      'een recente versie van Chrome, Edge, Firefox of Safari.', `the page says: ${said.text}`);
  }),
};
