// The page around the program: the canvas it draws on, the keys it takes,
// the beep, and the queue of events through which the program (Asyncify)
// waits for the browser without a loop of its own.
'use strict';

const page = {
  // For the program: "k" CONTROL KEY for a key press, "s" NAME for a snapshot.
  events: [],
  snapshots: {},
  printouts: [],
  frames: 0,
  waits: 0,
  beeps: 0,
  focused: false,
  waiter: null,
  idleWaiters: [],
  // Snapshots a driver queues behind its next key press or mouse event, in the same task.
  snapshotsAfterInput: [],

  // Resolves after `milliseconds` (never when negative), or as soon as more
  // than `queued` events wait.
  wait(milliseconds, queued) {
    page.waits++;
    return new Promise((resolve) => {
      if (page.events.length > queued) return resolve();
      const done = () => { clearTimeout(timer); page.waiter = null; resolve(); };
      const timer = milliseconds >= 0 ? setTimeout(done, Math.ceil(milliseconds)) : undefined;
      page.waiter = { queued, done };
      if (!page.held()) for (const idle of page.idleWaiters.splice(0)) idle();
    });
  },
  // Resolves when the program next waits with nothing queued for it to take
  // (a driver types its next key then, as a pupil would).
  idle() {
    return new Promise((resolve) => {
      if (page.waiter && page.events.length <= page.waiter.queued && !page.held()) resolve();
      else page.idleWaiters.push(resolve);
    });
  },
  push(event) {
    page.events.push(event);
    if (page.waiter && page.events.length > page.waiter.queued) page.waiter.done();
  },
  // A key press by its KeyboardEvent.key name, then the snapshots a driver queued behind it.
  key(key, control = false) {
    page.push('k' + (control ? '1' : '0') + key);
    page.afterInput();
  },
  afterInput() {
    for (const name of page.snapshotsAfterInput.splice(0)) page.push('s' + name);
  },

  // What the program waits for, told where it changed: the screen's text as
  // a snapshot gives it and what its keys give ("keys", "space", "name",
  // "number", "code"); whether the program looks for a key, for the mouse
  // too, or for neither ("key", "input", "" in a pause).
  current: null,
  looking: '',
  screenWatchers: [],
  lookingWatchers: [],
  lookingNow(looking) {
    page.waiting(['', 'key', 'input'][looking]);
  },
  screen(text, asking) {
    const lines = text.split('\n');
    const columns = Number(/cols=(\d+)/.exec(lines[0])[1]);
    page.current = { text, rows: lines.slice(1, 26), columns, asking };
    for (const watcher of page.screenWatchers) watcher(page.current);
  },
  waiting(looking) {
    page.looking = looking;
    for (const watcher of page.lookingWatchers) watcher(looking);
  },
  // Input the page holds until the program looks for input (touch.js): the
  // driver's idle waits for it too.
  held: () => false,
  undecided: () => false,

  // The frame at the display's own size (0xRRGGBB pixels), then the picture.
  show(rgb, width, height) {
    const frame = document.getElementById('frame');
    if (frame.width !== width || frame.height !== height) { frame.width = width; frame.height = height; }
    const context = frame.getContext('2d');
    if (!page.image || page.image.width !== width || page.image.height !== height) {
      page.image = context.createImageData(width, height);
      page.pixels = new Uint32Array(page.image.data.buffer);
    }
    const pixels = page.pixels;
    for (let i = 0; i < rgb.length; ++i) {
      const c = rgb[i];
      pixels[i] = 0xFF000000 | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    context.putImageData(page.image, 0, 0);
    page.frames++;
    drawPicture();
  },
  // A snapshot copies the frame's pixels as the page keeps them: the canvas
  // is never read back (a readback per snapshot would make the browser keep
  // the canvas in memory rather than on the GPU, and warn about it).
  snapshot(name, text) {
    const frame = document.getElementById('frame');
    const rgba = page.image ? page.image.data.slice() : new Uint8ClampedArray(frame.width * frame.height * 4);
    page.snapshots[name] = { width: frame.width, height: frame.height, rgba, text };
  },

  // An 800 Hz square wave for a quarter second, like the PC speaker's.
  beep() {
    page.beeps++;
    const audio = page.audio;
    if (!audio) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.25);
  },

  print(text, bytes, title, file) {
    page.printouts.push({ text, bytes, title, file });
    showPrintout(text, bytes, title, file);
  },

  // The page's libsodium, loaded when a teacher's secret is first checked.
  sodium() {
    page.sodiumLoading ??= import('./libsodium-wrappers.mjs').then(async (module) => {
      const sodium = module.default;
      await sodium.ready;
      return sodium;
    });
    return page.sodiumLoading;
  },

  ended(status) {
    page.status = status;
    document.getElementById('ended').hidden = false;
    document.getElementById('focus-hint').hidden = true;
  },
};

// Keyboard focus goes to the program at the first key or click.
function takeFocus() {
  if (page.focused) return;
  page.focused = true;
  document.getElementById('focus-hint').hidden = true;
  document.getElementById('screen').focus();
  try {
    page.audio = new AudioContext();
  } catch (e) {
    page.audio = null;
  }
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}

document.addEventListener('keydown', (event) => {
  // A printout's view covers the picture: its keys stay with the view, Escape closes it.
  if (!document.getElementById('print-view').hidden) {
    if (event.key === 'Escape') closePrintout();
    return;
  }
  if (event.target.closest && event.target.closest('#controls, #keypad')) return;
  takeFocus();
  if (event.altKey && event.key === 'Enter') {
    event.preventDefault();
    if (!event.repeat) toggleFullScreen();
    return;
  }
  // Control and Meta keep the browser's own shortcuts; AltGr types text.
  const control = (event.ctrlKey || event.metaKey) && !event.getModifierState('AltGraph');
  // The keypad's decimal key with Num Lock on is named, not taken as the
  // text of the layout ("," in a Dutch one): the program makes it a point.
  const key = event.code === 'NumpadDecimal' && event.key.length === 1 ? 'NumpadDecimal' : event.key;
  page.key(key, control);
  if (!control) event.preventDefault();
});
// The mouse in the picture's own pixels, as the window gives it: every move
// (outside the picture at the nearest pixel on its edge), a press of the
// left button on the picture, every release.
function pictureAt(event) {
  const box = document.getElementById('screen').getBoundingClientRect();
  const frame = document.getElementById('frame');
  const inside = event.clientX >= box.left && event.clientX < box.right &&
                 event.clientY >= box.top && event.clientY < box.bottom;
  const along = (offset, size, pixels) => Math.min(pixels - 1, Math.max(0, Math.floor(offset * pixels / size)));
  return { x: along(event.clientX - box.left, box.width, frame.width),
           y: along(event.clientY - box.top, box.height, frame.height), inside };
}

function pointer(kind, event, at = pictureAt(event)) {
  if (fromTouch(event)) return;  // touch.js has the touch screen
  if (kind === 'p' && !at.inside) return;
  page.push(`m${kind}${at.x},${at.y}`);
  page.afterInput();
}

document.addEventListener('mousemove', (event) => pointer('m', event));
document.getElementById('screen').addEventListener('mousedown', (event) => {
  if (fromTouch(event)) return;
  const at = pictureAt(event);  // where it was pressed, before the first focus hides the hint and moves the picture
  takeFocus();
  // Every press on the picture gives the keys back to the program, also
  // after a control of the page had them (the press itself moves no focus).
  document.getElementById('screen').focus({ preventScroll: true });
  if (event.button !== 0) return;
  event.preventDefault();
  pointer('p', event, at);
});
document.addEventListener('mouseup', (event) => { if (event.button === 0) pointer('r', event); });
document.getElementById('focus-hint').addEventListener('click', takeFocus);
document.getElementById('restart').addEventListener('click', () => location.reload());
window.addEventListener('resize', drawPicture);

// Drivers (the browser tests) reach the page's state as window.page.
window.page = page;

// "?oefenen" runs the practice mode (velmorante --oefenen) instead of the
// courseware; the control beside the class folder's goes to the one the
// page does not show.
const kPractice = new URLSearchParams(location.search).has('oefenen');
if (kPractice) {
  const control = document.getElementById('practice');
  control.textContent = 'Terug naar de lessen';
  control.href = location.pathname;
}

var Module = {
  page,
  arguments: kPractice ? ['--oefenen'] : [],
  preRun: [() => prepareClassFolder()],  // class_folder.js
  noInitialRun: false,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
