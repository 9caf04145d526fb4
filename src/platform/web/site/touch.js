// The touch screen on the picture (Pointer Events; the picture has
// touch-action: none). Where the mouse steers, a touch is the mouse: a tap
// is a press and a release where the finger is, a drag moves it as the mouse
// does. Where the program waits for a key, a tap gives the key the screen
// shows there: a menu line's number ("1. ..."), an answer's letter
// ("J = JA"), or the space bar on a screen that asks for it. Where the
// screen offers J alone and takes any other key for no ("<J=JA>", "J=JA
// ELKE ANDERE TOETS ...", "<J anders over>"), a tap beside the J is that
// other key (N). A tap on a text that asks for the space bar gives it also
// where the mouse steers.
'use strict';

// The compatibility mouse events a browser makes of a tap come from the touch.
let lastTouch = -Infinity;
function fromTouch(event) {
  if (event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents) return true;
  return event.timeStamp - lastTouch < 1000;
}

const kSpaceBarLine = /spatie/i;
// A text on a row: words one blank apart.
const kText = /\S+(?: \S+)*/g;

// Whether the column of a row is on a text that asks for the space bar.
function onSpaceBarText(text, column) {
  return [...text.matchAll(kText)].some((t) => kSpaceBarLine.test(t[0]) && column >= t.index &&
                                               column < t.index + t[0].length);
}

// The answers a text row offers: "J = JA      N = NEE.", "<J=JA>",
// "J=JA ELKE ...", "<J anders over>", each its key and columns.
function answersOn(text) {
  return [...text.matchAll(/<?\b([0-9A-Z]) ?= ?[A-Z]+>?|<([A-Z]) [^>]*>/g)]
    .map((a) => ({ key: a[1] || a[2], from: a.index, to: a.index + a[0].length }));
}

// The key shown on the text row (counted from 0) and column a tap is on,
// if any, while the program looks for `looking`.
function keyShownAt(screen, looking, row, column) {
  const text = screen.rows[row] || '';
  if (onSpaceBarText(text, column)) return ' ';
  if (looking !== 'key') return null;
  if (screen.asking === 'space') return ' ';
  const line = /^\s*([0-9])\.\s/.exec(text);
  if (line) return line[1];
  // J alone, any other key no: J on its answer (a column either side), N elsewhere.
  const offered = screen.rows.flatMap(answersOn);
  if (offered.length === 1 && offered[0].key === 'J') {
    const j = answersOn(text)[0];
    return j && column >= j.from - 1 && column <= j.to ? 'J' : 'N';
  }
  const answers = answersOn(text);
  if (answers.length) {
    const middle = (a) => (a.from + a.to) / 2;
    return answers.reduce((best, a) => (Math.abs(middle(a) - column) < Math.abs(middle(best) - column) ? a : best)).key;
  }
  if (screen.rows.some((r) => kSpaceBarLine.test(r))) return ' ';
  return null;
}

// The touches in order, each decided (a key or the mouse) when the program
// next looks for input: a touch while it is busy (a pause, an animation)
// waits for the screen it then shows.
const touches = [];

function decide(touch) {
  const screen = page.current;
  const frame = document.getElementById('frame');
  const row = Math.floor(touch.at.y / 8);
  const column = Math.floor(touch.at.x * (screen ? screen.columns : 80) / frame.width);
  const key = screen ? keyShownAt(screen, page.looking, row, column) : null;
  touch.decided = true;
  if (key !== null || page.looking === 'key') {
    touch.key = key;
  } else {
    touch.mouse = true;
    page.push(`mm${touch.at.x},${touch.at.y}`);
    page.push(`mp${touch.at.x},${touch.at.y}`);
  }
}

// Hands over what the decided touches did so far; a finished one leaves.
function handOver() {
  while (touches.length) {
    const touch = touches[0];
    if (!touch.decided) {
      if (!page.looking) return;
      decide(touch);
    }
    if (touch.mouse) for (const at of touch.moves.splice(0)) page.push(`mm${at.x},${at.y}`);
    if (!touch.ended) return;
    touches.shift();
    if (touch.mouse) {
      page.push(`mr${touch.end.x},${touch.end.y}`);
      page.afterInput();
    } else if (touch.key !== null && !touch.cancelled) {
      page.key(touch.key);
    }
  }
}
page.lookingWatchers.push(handOver);
page.undecided = () => touches.length > 0 && !touches[0].decided;
page.held = () => page.undecided() || (touches.length > 0 && touches[0].ended);

function touchStart(event, at) {
  if (!at.inside) return;
  touches.push({ id: event.pointerId, at, moves: [], decided: false, ended: false });
  handOver();
}

function touchOf(event) {
  return touches.find((t) => t.id === event.pointerId && !t.ended);
}

function touchMove(event) {
  const touch = touchOf(event);
  if (!touch) return;
  touch.moves.push(pictureAt(event));
  handOver();
}

function touchEnd(event, cancelled) {
  const touch = touchOf(event);
  if (!touch) return;
  touch.ended = true;
  touch.cancelled = cancelled;
  touch.end = pictureAt(event);
  handOver();
}

const isTouch = (event) => event.pointerType !== 'mouse';
function touchEvent(handle) {
  return (event) => {
    if (!isTouch(event)) return;
    lastTouch = event.timeStamp;
    handle(event);
  };
}

document.getElementById('screen').addEventListener('pointerdown', touchEvent((event) => {
  event.preventDefault();  // no mouse events, no text selection
  const at = pictureAt(event);  // where it touched, before the first focus hides the hint and moves the picture
  takeFocus();
  page.touchUsed = true;
  document.getElementById('screen').focus({ preventScroll: true });
  touchStart(event, at);
}));
document.addEventListener('pointermove', touchEvent(touchMove));
document.addEventListener('pointerup', touchEvent((event) => touchEnd(event, false)));
document.addEventListener('pointercancel', touchEvent((event) => touchEnd(event, true)));
