// The page on a tablet, by touch alone: no key event at all. A key script's
// keys are tapped where the screen shows them (a menu line's number, an
// answer's letter, a line that asks for the space bar), typed on the page's
// keypad or the device's own keyboard where the program asks for typed
// text, and its mouse is a finger. The snapshots are the runner's for the
// same script.
'use strict';
const fs = require('fs');
const path = require('path');
const { kTimeout, check, scratch, onEngines } = require('../test_context');
const { classFolder, runDesktop, filesOf, unzip } = require('../desktop_side');
const {
  openPage, programIdle, sameSnapshots, pageSnapshot, download, emulateTouch, touch, tapAt, typeOnDeviceKeyboard, pagePoint, elementPoint,
} = require('../page_driver');
const { parseKeyScript } = require('../key_script');
const { readPng } = require('../png');

// The text on the screen where a pupil looking for `key` taps: row and
// columns (from 0) of the text that shows it.
function placeOfKey(screen, key) {
  const find = (pattern) => {
    for (let row = 0; row < screen.rows.length; ++row) {
      const found = pattern.exec(screen.rows[row]);
      if (found) return { row, from: found.index, to: found.index + found[0].length - 1 };
    }
    return null;
  };
  if (key === 'Space') return find(/(?:\S+ )*\S*spatie\S*(?: \S+)*/i);
  if (/^[0-9]$/.test(key)) return find(new RegExp(`(?<=^\\s*)${key}\\.\\s.*\\S`));
  if (/^[A-Za-z]$/.test(key)) return find(new RegExp(`\\b${key.toUpperCase()} = \\S+|<${key.toUpperCase()}[^>]*>`));
  return null;
}

async function keypadShown(tab) {
  return tab.$eval('#keypad', (keypad) => !keypad.hidden);
}

// One key of the script, by touch, once the screen shows where: a pupil
// taps once it is there, not in a pause on the way to it.
async function touchKey(tab, key) {
  const deadline = Date.now() + kTimeout;
  while (!(await touchKeyNow(tab, key))) {
    if (Date.now() > deadline) throw new Error(await nowhereToTap(tab, key));
    // The program's next wait, or a moment where it keeps waiting.
    await tab.evaluate(() => new Promise((resolve) => {
      window.page.idleWaiters.push(resolve);
      setTimeout(resolve, 100);
    }));
  }
}

async function nowhereToTap(tab, key) {
  const screen = await tab.evaluate(() => window.page.current);
  return `the screen (${screen.asking}) shows nowhere to tap for ${key}:\n${screen.rows.join('\n')}`;
}

// Taps for the key where the screen shows it; false where it does not yet.
async function touchKeyNow(tab, key) {
  if (await keypadShown(tab)) {
    const button = `#keypad-keys button[data-key="${key === 'Space' ? ' ' : key}"]`;
    const shown = await tab.$eval(button, (b) => b.offsetParent !== null).catch(() => false);
    if (shown) await tapAt(tab, await elementPoint(tab, button));
    else if (key.length === 1) await typeOnDeviceKeyboard(tab, key);
    else throw new Error(`the keypad has no ${key}`);
    return true;
  }
  const screen = await tab.evaluate(() => window.page.current);
  const place = placeOfKey(screen, key);
  if (!place) return false;
  const pixels = await tab.evaluate(() => document.getElementById('frame').width) / screen.columns;
  const x = Math.floor(((place.from + place.to + 1) / 2) * pixels);
  await tapAt(tab, await pagePoint(tab, x, place.row * 8 + 4));
  return true;
}

// The script as type() gives it, by touch: its mouse is one finger, which
// touches the picture at a press and leaves it at the release.
async function touchType(tab, keys) {
  const snaps = [];
  const items = parseKeyScript(keys);
  let finger = null;
  let down = false;
  for (let i = 0; i < items.length; ++i) {
    const item = items[i];
    if (item.snap !== undefined) {
      await tab.evaluate((name) => window.page.push('s' + name), item.snap);
      snaps.push(item.snap);
      continue;
    }
    if (item.waitTicks !== undefined) throw new Error('a touch script waits for nothing');
    const ti=Date.now(); await programIdle(tab); if (Date.now()-ti>200) console.log('idle', item, Date.now()-ti);
    for (; i + 1 < items.length && items[i + 1].snap !== undefined; ++i) {
      await tab.evaluate((name) => window.page.snapshotsAfterInput.push(name), items[i + 1].snap);
      snaps.push(items[i + 1].snap);
    }
    if (item.mouse === 'move') {
      finger = item;
      if (down) await touch(tab, 'move', finger.x, finger.y);
    } else if (item.mouse === 'down') {
      await touch(tab, 'start', finger.x, finger.y);
      down = true;
    } else if (item.mouse === 'up') {
      await touch(tab, 'end');
      down = false;
    } else {
      await touchKey(tab, item.key);
    }
  }
  for (const name of snaps) await tab.waitForFunction((n) => n in window.page.snapshots, {}, name);
  return snaps;
}

// A tablet's tab: touch emulation, and every key event the page sees counted.
async function openTablet(s) {
  return openPage(s.browser, s.url, async (tab) => {
    await emulateTouch(tab);
    await tab.evaluateOnNewDocument(() => {
      window.keyEvents = 0;
      for (const kind of ['keydown', 'keyup', 'keypress']) window.addEventListener(kind, () => window.keyEvents++, true);
    });
  });
}

// The text rows `rows` (first and last, from 1) of a snapshot of the page
// against the runner's: the same pixels, the same text.
async function sameRows(tab, name, snaps, [first, last]) {
  const shown = await pageSnapshot(tab, name);
  const made = readPng(fs.readFileSync(path.join(snaps, `${name}.png`)));
  const rgb = Buffer.from(shown.rgb, 'base64');
  const from = (first - 1) * 8 * made.width * 3;
  const to = last * 8 * made.width * 3;
  check(shown.width === made.width && rgb.subarray(from, to).equals(made.rgb.subarray(from, to)),
    `${name}: rows ${first}–${last} differ from the runner's in their pixels`);
  const rowsOf = (text) => text.split('\n').slice(first, last + 1).join('\n');
  const text = rowsOf(fs.readFileSync(path.join(snaps, `${name}.txt`), 'utf8'));
  check(rowsOf(shown.text) === text, `${name}: rows ${first}–${last} differ:\n${rowsOf(shown.text)}\nthe runner's:\n${text}`);
  console.log(`${name}: rows ${first}–${last} as the runner's`);
}

// The script by touch in the page and by keys and mouse in the runner: the
// same snapshots (of those in `parts`, the rows given), no key event.
async function touchCase(s, keys, parts = {}) {
  const folder = classFolder();
  const t0=Date.now(); const snaps = runDesktop(folder, keys);
  console.log('runDesktop', Date.now()-t0);
  const tab = await openTablet(s);
  console.log('open', Date.now()-t0);
  const names = await touchType(tab, keys);
  await sameSnapshots(tab, names.filter((n) => !(n in parts)), snaps);
  for (const name of names.filter((n) => n in parts)) await sameRows(tab, name, snaps, parts[name]);
  check(await tab.evaluate(() => window.keyEvents) === 0, 'the page saw key events');
  return { tab, folder };
}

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

// Touch in firefox-esr as well (WebKit's driver has none); lesson 3 types
// on the device's keyboard, which only chromium's DevTools protocol does.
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
