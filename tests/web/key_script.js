// Key scripts of the headless runner, read for the browser: every character
// one key press, line ends skipped, "<...>" a token (<enter>, <up>, <snap
// NAME>, <wait N>, <expect TEXT>, <expect-not TEXT>, <# comment> ...), as
// src/platform/headless/key_script.cpp reads them.
'use strict';

// Tokens → the browser's names of the keys (KeyboardEvent.key as puppeteer presses them).
const kTokens = {
  space: 'Space', enter: 'Enter', bs: 'Backspace', esc: 'Escape', tab: 'Tab', lt: '<',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End',
  pgup: 'PageUp', pgdn: 'PageDown', ins: 'Insert', del: 'Delete', f11: 'F11', f12: 'F12',
};
for (let n = 1; n <= 10; ++n) kTokens[`f${n}`] = `F${n}`;

// The mouse's tokens: <mouse X Y> moves it, <press [X Y]>, <release [X Y]>
// and <click [X Y]> (a press and a release) move it first when given a place.
const kMouse = { mouse: [], press: ['down'], release: ['up'], click: ['down', 'up'] };

// [{key}, {snap}, {waitTicks}, {mouse: 'move'|'down'|'up', x, y}, {expect, shown, line}] in order.
function parseKeyScript(text) {
  const items = [];
  let line = 1;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '\n') ++line;
    if (c === '\n' || c === '\r') continue;
    if (c !== '<') {
      items.push({ key: c === ' ' ? 'Space' : c });
      continue;
    }
    const close = text.indexOf('>', i);
    if (close < 0) throw new Error(`an unfinished token at ${i}`);
    const body = text.slice(i + 1, close);
    i = close;
    if (body.startsWith('#')) continue;
    const [word, ...rest] = body.split(' ');
    const lower = word.toLowerCase();
    if (lower === 'expect' || lower === 'expect-not') {
      if (rest.length === 0 || rest.join(' ') === '') throw new Error(`<${lower} TEXT> needs a text, line ${line}`);
      items.push({ expect: rest.join(' '), shown: lower === 'expect', line });
    } else if (word === 'snap') items.push({ snap: rest.join(' ') });
    else if (word === 'wait') items.push({ waitTicks: Number(rest[0]) });
    else if (word in kMouse) {
      if (rest.length === 2) items.push({ mouse: 'move', x: Number(rest[0]), y: Number(rest[1]) });
      for (const button of kMouse[word]) items.push({ mouse: button });
    }
    else if (word.toLowerCase() in kTokens) items.push({ key: kTokens[word.toLowerCase()] });
    else throw new Error(`an unknown token <${body}>`);
  }
  return items;
}

// Whether a snapshot's text (a header line, then the rows) meets an expectation;
// otherwise the runner's message for it, with the screen's rows.
function unmetExpectation(item, snapshotText) {
  const rows = snapshotText.split('\n').slice(1);
  if (rows.some((row) => row.includes(item.expect)) === item.shown) return null;
  const shown = rows.map((row) => row.trimEnd());
  while (shown.length > 0 && shown[shown.length - 1] === '') shown.pop();
  return `key script, line ${item.line}: <${item.shown ? 'expect' : 'expect-not'} ${item.expect}> is not met; ` +
    `the screen shows:\n${shown.map((row) => `| ${row}`).join('\n')}`;
}

module.exports = { parseKeyScript, unmetExpectation };
