// Key scripts of the headless runner, read for the browser: every character
// one key press, line ends skipped, "<...>" a token (<enter>, <up>, <snap
// NAME>, <wait N>, <# comment> ...), as src/platform/headless/key_script.cpp
// reads them.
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

// [{key}, {snap}, {waitTicks}, {mouse: 'move'|'down'|'up', x, y}] in order.
function parseKeyScript(text) {
  const items = [];
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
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
    if (word === 'snap') items.push({ snap: rest.join(' ') });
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

module.exports = { parseKeyScript };
