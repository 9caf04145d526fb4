// Typing without a keyboard. Where the program waits for typed text (a
// name, a number, the teacher's code) on a device used by touch, a text
// field beside the picture takes focus, so that the device's own keyboard
// comes up, with a keypad of digits, point, backspace and Enter for
// numbers. What is typed there goes to the program as key presses, as the
// keyboard's do; the field itself stays empty (the program's screen shows
// what it took).
'use strict';

const kTyped = {
  name: { mode: 'text', type: 'text', look: 'text-only' },
  number: { mode: 'decimal', type: 'text', look: '' },
  code: { mode: 'text', type: 'password', look: 'text-only enter-only' },
};

// A device without a fine pointer is taken to be a touch device from the start.
page.touchUsed = matchMedia('(hover: none) and (pointer: coarse)').matches;

const keypad = document.getElementById('keypad');
const keypadText = document.getElementById('keypad-text');

function typingAsked() {
  const screen = page.current;
  return screen ? kTyped[screen.asking] : undefined;
}

// Shows the keypad for what the program asks, or hides it.
function updateKeypad() {
  const typed = page.touchUsed ? typingAsked() : undefined;
  const shown = !keypad.hidden;
  if (typed) {
    keypad.className = typed.look;
    keypadText.inputMode = typed.mode;
    keypadText.type = typed.type;
    keypadText.value = '';
    keypad.hidden = false;
    if (!shown) {
      drawPicture();
      keypadText.focus({ preventScroll: true });
    }
  } else if (shown) {
    const focused = keypad.contains(document.activeElement);
    keypad.hidden = true;
    drawPicture();
    if (focused) document.getElementById('screen').focus({ preventScroll: true });
  }
}
page.screenWatchers.push(updateKeypad);

// A tap on the picture while the program waits for typing brings the field (and the device's keyboard) back.
document.getElementById('screen').addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'mouse') return;
  updateKeypad();
  if (!keypad.hidden) keypadText.focus({ preventScroll: true });
});

// A key pressed outside the field comes from a keyboard: the keypad is not needed.
document.addEventListener('keydown', (event) => {
  if (keypad.contains(event.target) || event.key === 'Unidentified' || event.key === 'F6') return;
  if (page.touchUsed) {
    page.touchUsed = false;
    updateKeypad();
  }
}, true);

function typeText(text) {
  for (const c of text) page.key(c);
}

keypadText.addEventListener('beforeinput', (event) => {
  if (event.isComposing) return;
  const kinds = { insertLineBreak: 'Enter', insertParagraph: 'Enter', deleteContentBackward: 'Backspace' };
  if (event.inputType === 'insertText' && event.data) typeText(event.data);
  else if (event.inputType in kinds) page.key(kinds[event.inputType]);
  else return;
  event.preventDefault();
});
// Text the browser put in without a beforeinput it let the page stop (a composition, autocorrect).
keypadText.addEventListener('input', (event) => {
  if (event.isComposing || !keypadText.value) return;
  typeText(keypadText.value);
  keypadText.value = '';
});
keypadText.addEventListener('compositionend', () => {
  typeText(keypadText.value);
  keypadText.value = '';
});
// Enter, and Backspace in the empty field, come as keys alone.
keypadText.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' && event.key !== 'Backspace') return;
  event.preventDefault();
  page.key(event.key);
});

for (const button of document.querySelectorAll('#keypad-keys button')) {
  // The field keeps the focus, and the device its keyboard.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => page.key(button.dataset.key));
}
