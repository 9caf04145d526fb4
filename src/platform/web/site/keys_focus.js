// Where the keys go. F6 (no lesson takes it) moves the focus from the
// picture to the page's controls and back, as browsers move it between
// their panes; Tab moves on among the controls. The page says where the
// keys go whenever that changes.
'use strict';

const kKeysTo = { program: 'De toetsen gaan naar het programma', controls: 'De toetsen gaan naar de knoppen' };

function keysGoTo() {
  const focused = document.activeElement;
  const atControls = focused && focused.closest && focused.closest('#controls, #print-view');
  return atControls ? 'controls' : 'program';
}

let keysShownTo = 'program';
function showWhereKeysGo() {
  const to = keysGoTo();
  if (to === keysShownTo) return;
  keysShownTo = to;
  document.getElementById('keys-target').textContent = kKeysTo[to];
}
// focusout's target still has the focus; the new one has it in the next task at the latest.
document.addEventListener('focusin', showWhereKeysGo);
document.addEventListener('focusout', () => setTimeout(showWhereKeysGo, 0));

function focusControls() {
  const controls = [...document.querySelectorAll('#controls a, #controls button')].filter((c) => c.offsetParent);
  if (controls.length) controls[0].focus();
}

window.addEventListener('keydown', (event) => {
  if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) return;
  if (!document.getElementById('print-view').hidden) return;  // the print view keeps its keys
  event.preventDefault();
  event.stopPropagation();
  document.getElementById('focus-hint').hidden = true;  // the line beside it says where the keys go now
  if (keysGoTo() === 'controls') document.getElementById('screen').focus();
  else focusControls();
}, true);

// "Klasmap laden (zip)" is a button: it opens the file chooser of its hidden field.
document.getElementById('load-folder-button').addEventListener('click', () => document.getElementById('load-folder').click());
