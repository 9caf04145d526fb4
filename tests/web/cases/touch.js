// The page on a tablet, by touch alone: no key event at all. A key script's
// keys are tapped where the screen shows them (a menu line's number, an
// answer's letter, a line that asks for the space bar), typed on the page's
// keypad or the device's own keyboard where the program asks for typed
// text, and its mouse is a finger (touch_driver.js). The snapshots are the
// runner's for the same script.
'use strict';
const fs = require('fs');
const path = require('path');
const { check, scratch, onEngines } = require('../test_context');
const { classFolder, runDesktop, filesOf, unzip } = require('../desktop_side');
const { sameSnapshots, pageSnapshot, download, tapAt, elementPoint } = require('../page_driver');
const { keypadShown, touchType, openTablet, sameRows, touchCase } = require('../touch_driver');

const kVerder2 = '<click 556 130>';  // lesson 2's VERDER box
const kVerder3 = '<click 218 145>';  // lesson 3's
const kSpace = ' ';

// Lesson 1: the menu line, the introduction and the tour by taps, the quiz's
// practice and its six questions answered right by taps on the names
// (rows 4 5 2 6 1 3 of the column from y 104, 16 pixels apart).
const kLessonOne = `<snap menu>1<snap intro>${kSpace.repeat(2)}<snap tour>${kSpace.repeat(6)}<snap practice>` +
  `<click 140 104>${[4, 5, 2, 6, 1, 3].map((row, i) => `<click 140 ${104 + 16 * (row - 1)}><snap answer${i}>${kSpace}`).join('')}` +
  '<snap judged>';

// Lesson 2's exercises: the screens by taps on VERDER; the demonstration's
// vernier dragged 3 mm and the first zero-mark problem's 2 mm; the number
// strip tapped at 5 in its practice and at 25 in the first whole-millimetre
// problem, each ended by a tap on its line "... spatiebalk."; the first
// tenths problem's vernier dragged 0.7 mm.
const kLessonTwo = `2${kVerder2.repeat(6)}<press 300 50><mouse 330 50><release 330 50><snap demonstration>${kVerder2}` +
  `<press 300 50><release 320 50><snap zero-mark>${kVerder2.repeat(20)}` +
  `${kVerder2.repeat(4)}<click 148 107><snap strip>${kSpace}` +
  `<click 148 123><snap whole-mm>${kSpace}<snap whole-mm-judged>${kVerder2}${`${kSpace}${kVerder2}`.repeat(9)}` +
  `${kVerder2.repeat(6)}<press 300 50><mouse 304 50><release 307 50><snap tenths>${kSpace}<snap tenths-judged>` +
  `${kVerder2}${`${kSpace}${kVerder2}`.repeat(9)}`;

// Lesson 3 whole, by the pupil JANSEN: the name typed on the device's
// keyboard and confirmed by a tap on "J = JA", the measures on the keypad,
// the results menu's 4 and the teacher's code (KOLBA) on the device's keyboard.
const kMeasures = ['15.95', '28.50', '36.85', ...Array(27).fill('12.5')];
const kLessonThree = `3<snap name>jansen<enter><snap confirm>J${kVerder3.repeat(3)}<snap measure>` +
  `${kMeasures.map((m, i) => `${m}<enter>${i < 3 ? `<snap judged${i}>` : ''}${kVerder3}`).join('')}` +
  '<snap results-menu>4<snap code>kolba<enter><snap menu>';

// Touch in firefox-esr as well (WebKit's driver has none); the whole
// lesson 3, the longest case, in chromium alone.
module.exports = {
  'touch-lesson1': onEngines(['firefox'], async (s) => { await touchCase(s, kLessonOne); }),
  // The problems' targets come from the time of day, which the runner's
  // virtual clock does not share: on their screens the rows the touch
  // changed are held against the runner's (the vernier dragged, rows 1–8;
  // the strip's highlight, rows 13–16), the rest shows the target.
  'touch-lesson2': onEngines(['firefox'], async (s) => {
    await touchCase(s, kLessonTwo, {
      'zero-mark': [1, 8], 'whole-mm': [13, 16], 'whole-mm-judged': [13, 16], tenths: [1, 8], 'tenths-judged': [1, 8],
    });
  }),

  // The results saved by touch are the runner's, byte for byte.
  'touch-lesson3': async (s) => {
    const { tab, folder } = await touchCase(s, kLessonThree);
    check(!(await keypadShown(tab)), 'the keypad stays after the typing');
    const unpacked = unzip(await download(tab, scratch('download')));
    const expected = filesOf(folder);
    check('JANSEN.geg' in expected, `the runner's folder holds ${Object.keys(expected)}`);
    for (const [name, bytes] of Object.entries(expected)) {
      const file = path.join(unpacked, name);
      check(fs.existsSync(file) && fs.readFileSync(file).equals(bytes), `${name} differs from the runner's`);
    }
  },

  // A practice round on the 1/20 mm vernier by touch: the menu's line 2, its
  // first reading typed on the keypad's digits and point, Enter. The
  // reading asked comes from the time of day: of the screen with the typed
  // reading its answer row is held against the runner's.
  'touch-practice': onEngines(['firefox'], async (s) => {
    const keys = '<snap practice-menu>2<snap asked>8.5<snap typed><enter><snap judged>';
    const snaps = runDesktop(classFolder(), keys, ['--oefenen']);
    const tab = await openTablet(s);
    await Promise.all([tab.waitForNavigation(), tapAt(tab, await elementPoint(tab, '#practice'))]);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    const names = await touchType(tab, keys);
    await sameSnapshots(tab, ['practice-menu'], snaps);
    await sameRows(tab, 'typed', snaps, [18, 18]);
    const judged = (await pageSnapshot(tab, 'judged')).text;
    check(!judged.includes('Typ de maat en druk op Enter.'), `Enter did not end the typing:\n${judged}`);
    check(names.length === 4 && await tab.evaluate(() => window.keyEvents) === 0, 'the page saw key events');
  }),
};
