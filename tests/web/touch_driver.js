// A tablet's touch screen for the browser tests: a key script's keys
// tapped where the screen shows them (a menu line's number, an answer's
// letter, a line that asks for the space bar), typed on the page's keypad
// or the device's own keyboard where the program asks for typed text, and
// its mouse a finger; the snapshots held against the runner's for the same
// script.
'use strict';
const fs = require('fs');
const path = require('path');
const { kTimeout, check } = require('./test_context');
const { classFolder, runDesktop } = require('./desktop_side');
const {
  openPage, programIdle, sameSnapshots, pageSnapshot, emulateTouch, touch, tapAt, typeOnDeviceKeyboard, pagePoint,
  elementPoint,
} = require('./page_driver');
const { parseKeyScript } = require('./key_script');
const { readPng } = require('./png');

// The text on the screen where a pupil looking for `key` taps: row and
// columns (from 0) of the text that shows it. A screen that offers J
// alone ("<J=JA>", "J=JA ELKE ANDERE TOETS ...") takes any other key for
// no: N is a tap on a blank row there.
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
  const answer = (letter) => find(new RegExp(`\\b${letter} ?= ?\\S+|<${letter}[^>]*>`));
  if (/^[A-Za-z]$/.test(key)) {
    const shown = answer(key.toUpperCase());
    if (shown || key.toUpperCase() !== 'N' || !answer('J')) return shown;
    return find(/^\s+$/);
  }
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
    await programIdle(tab);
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
  const snaps = runDesktop(folder, keys);
  const tab = await openTablet(s);
  const names = await touchType(tab, keys);
  await sameSnapshots(tab, names.filter((n) => !(n in parts)), snaps);
  for (const name of names.filter((n) => n in parts)) await sameRows(tab, name, snaps, parts[name]);
  check(await tab.evaluate(() => window.keyEvents) === 0, 'the page saw key events');
  return { tab, folder };
}

module.exports = { keypadShown, touchType, openTablet, sameRows, touchCase };
