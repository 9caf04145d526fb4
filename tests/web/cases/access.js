// The page without a mouse and for a screen reader: F6 takes the keys from
// the picture to the page's controls and back, Tab reaches every control,
// each with its focus shown, the page says where the keys go, and a live
// region holds the text of the program's screen.
'use strict';
const fs = require('fs');
const path = require('path');
const { check, onEngines } = require('../test_context');
const { classFolder, runDesktop, kStartLessonTwo, kStartLessonThree } = require('../desktop_side');
const { openPage, type, sameSnapshots } = require('../page_driver');

// The rows of a snapshot's text (after its header) that a reader gets: the
// picture's shading taken for blanks, no trailing blanks, no blank rows.
function readable(snapshotText) {
  return snapshotText.split('\n').slice(1, 26).map((row) => row.replace(/[░▒▓█]/g, ' ').trimEnd())
    .filter((row) => row.trim() !== '').join('\n');
}

async function focusState(tab) {
  return tab.evaluate(() => {
    const focused = document.activeElement;
    const style = getComputedStyle(focused);
    return {
      id: focused.id || focused.tagName, tag: focused.tagName, text: focused.textContent.trim(),
      outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
      said: document.getElementById('keys-target').textContent,
    };
  });
}

const kToControls = 'De toetsen gaan naar de knoppen';
const kToProgram = 'De toetsen gaan naar het programma';

module.exports = {
  // From the picture with F6 to the controls, Tab through every one of them
  // (each shows its focus, and "Klasmap laden" opens the file chooser from
  // the keyboard's Enter), F6 back: the program then takes the menu's 2 as the
  // runner does, and F6 never reached it.
  'keyboard-only': onEngines(['firefox'], async (s) => {
    const keys = `${kStartLessonTwo}<snap lesson>`;
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await tab.evaluate(() => {
      const push = window.page.push;
      window.pushed = [];
      window.page.push = (event) => { window.pushed.push(event); push(event); };
    });
    check((await focusState(tab)).said === kToProgram, 'the page does not say the keys go to the program');
    await tab.keyboard.press('F6');
    const controls = await tab.$$eval('#controls a, #controls button', (all) => all.filter((c) => c.offsetParent).map((c) => c.id));
    const reached = [];
    for (let i = 0; i < controls.length; ++i) {
      const state = await focusState(tab);
      reached.push(state.id);
      check(state.outlined, `${state.id} shows no focus`);
      check(state.said === kToControls, `at ${state.id} the page says "${state.said}"`);
      if (state.id === 'load-folder-button') {
        check(state.tag === 'BUTTON' && state.text === 'Klasmap laden (zip)', `"Klasmap laden" is ${state.tag} ${state.text}`);
        // The file chooser it opens is noted, not opened.
        await tab.evaluate(() => {
          window.choosers = 0;
          document.getElementById('load-folder').click = () => { window.choosers++; };
        });
        await tab.keyboard.press('Enter');
        check(await tab.evaluate(() => window.choosers) === 1, 'Enter on "Klasmap laden" opened no file chooser');
      }
      if (i + 1 < controls.length) await tab.keyboard.press('Tab');
    }
    check(JSON.stringify(reached) === JSON.stringify(controls), `Tab reached ${reached}, the controls are ${controls}`);
    check(controls.includes('load-folder-button'), `the controls: ${controls}`);
    await tab.keyboard.down('Shift');
    await tab.keyboard.press('Tab');
    await tab.keyboard.up('Shift');
    check((await focusState(tab)).said === kToControls, 'Shift+Tab left the controls');
    await tab.keyboard.press('F6');
    const back = await focusState(tab);
    check(back.id === 'screen' && back.outlined, `F6 took the focus to ${back.id} (outlined ${back.outlined})`);
    check(back.said === kToProgram, `back at the picture the page says "${back.said}"`);
    await sameSnapshots(tab, await type(tab, keys), snaps);
    const pushed = await tab.evaluate(() => window.pushed);
    check(!pushed.some((e) => e.includes('F6') || e.includes('Tab')), `the program got ${pushed}`);
  }),

  // The live region holds the text of each screen as the runner's snapshot
  // has it: the text mode's menu and name question, the graphics modes'
  // texts of lessons 2 and 3; the picture keeps its label.
  'screen-text': async (s) => {
    const runs = [
      [['<expect Maak Uw keuze !><snap menu>', 'menu'], [`${kStartLessonThree}<snap name>`, 'name'],
        ['jansen<enter><expect goed geschreven ?>J<expect Het is de bedoeling dat jij een aantal><snap intro>', 'intro']],
      [[`${kStartLessonTwo}<snap lesson2>`, 'lesson2']],
    ];
    let tab;
    for (const steps of runs) {
      const snaps = runDesktop(classFolder(), steps.map(([keys]) => keys).join(''));
      tab = await openPage(s.browser, s.url);
      for (const [keys, name] of steps) {
        await type(tab, keys);
        const expected = readable(fs.readFileSync(path.join(snaps, `${name}.txt`), 'utf8'));
        check(expected.length > 20, `${name}: the runner's text is ${expected}`);
        const shown = await tab.waitForFunction((text) => document.getElementById('screen-text').textContent === text,
          { timeout: 10000 }, expected).then(() => true, () => false);
        const region = await tab.$eval('#screen-text', (r) => r.textContent);
        check(shown, `${name}: the live region holds\n${region}\nthe runner's text:\n${expected}`);
        console.log(`${name}: the live region holds the runner's ${expected.split('\n').length} rows`);
      }
    }
    const region = await tab.$eval('#screen-text', (r) => ({ live: r.getAttribute('aria-live'), id: r.id }));
    check(region.live === 'polite', `the region is aria-live=${region.live}`);
    const label = await tab.$eval('#screen', (c) => c.getAttribute('aria-label'));
    check(label === 'Het scherm van het programma', `the picture's label: ${label}`);
  },
};
