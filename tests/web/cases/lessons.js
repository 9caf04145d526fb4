// The lessons, the practice mode, the mouse and the keypad: the page's
// snapshots of the runner's key scripts equal the runner's own.
'use strict';
const { options, check, onEveryEngine } = require('../test_context');
const { script, classFolder, runDesktop, kStartLessonTwo, kStartLessonThree } = require('../desktop_side');
const { openPage, type, sameSnapshots } = require('../page_driver');

module.exports = {
  ...Object.fromEntries(['menu', 'lesson1', 'lesson2', 'lesson3', 'results'].map((name) => [name,
    onEveryEngine(async (s) => {
      const keys = script(options.scripts, `${name}.keys`);
      const snaps = runDesktop(classFolder(), keys);
      const tab = await openPage(s.browser, s.url);
      await sameSnapshots(tab, await type(tab, keys), snaps);
    })])),

  // The control "Oefenen met de nonius" opens the practice mode's menu as
  // velmorante --oefenen shows it, and then leads back to the lessons.
  practice: onEveryEngine(async (s) => {
    const keys = '<expect OEFENEN MET DE NONIUS.><snap practice-menu>';
    const snaps = runDesktop(classFolder(), keys, ['--oefenen']);
    const tab = await openPage(s.browser, s.url);
    check(await tab.$eval('#practice', (a) => a.textContent) === 'Oefenen met de nonius', 'the control\'s name');
    await Promise.all([tab.waitForNavigation(), tab.click('#practice')]);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    await sameSnapshots(tab, await type(tab, keys), snaps);
    check(await tab.$eval('#practice', (a) => a.textContent) === 'Terug naar de lessen', 'the way back\'s name');
    await Promise.all([tab.waitForNavigation(), tab.click('#practice')]);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    const menu = script(options.scripts, 'menu.keys');
    await sameSnapshots(tab, await type(tab, menu), runDesktop(classFolder(), menu));
  }),

  // The mouse as in the window: lesson 2's arrow follows it, and a click on the box goes on.
  mouse: onEveryEngine(async (s) => {
    const keys = `${kStartLessonTwo}<wait 20><mouse 526 120><snap arrow><click 556 130>` +
      '<expect Hierboven zijn de liniaal en de nonius vergroot getekend.><snap clicked>';
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  }),

  // The keypad's decimal key in a Dutch layout (KeyboardEvent.key ",") types
  // a point, as in the window: lesson 3's first measure typed as 1 5 and
  // that key shows 15. as the runner's snapshot of 15. does.
  keypad: onEveryEngine(async (s) => {
    const toMeasure = `${kStartLessonThree}jansen<enter><expect goed geschreven ?>J${'<right><right><right> '.repeat(3)}` +
      '<expect Maat No:  1 >15';
    const snaps = runDesktop(classFolder(), `${toMeasure}.<snap keypad>`);
    const tab = await openPage(s.browser, s.url);
    await type(tab, toMeasure);
    await tab.evaluate(() => document.dispatchEvent(
      new KeyboardEvent('keydown', { key: ',', code: 'NumpadDecimal', bubbles: true, cancelable: true })));
    await sameSnapshots(tab, await type(tab, '<snap keypad>'), snaps);
  }),
};
