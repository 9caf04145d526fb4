// The page asks the browser to keep the class folder for good. Where it does
// not promise to (a private window or a guest session keeps it only until
// the window closes, and an ordinary profile may clear it when the disk
// fills up), or where its tabs share no lock, the page says so once, on top
// of the picture before the first lesson, with what to do.
'use strict';

const kNoticeShown = 'velmorante-storage-notice';

const kNotices = {
  notKept: 'Let op: deze browser belooft niet de klasmap te bewaren. In een privévenster of een gastsessie ' +
    'gaan alle resultaten verloren zodra het venster sluit; in een gewoon venster kan de browser ze wissen ' +
    'als de schijf vol raakt. Werk in een gewoon venster en download de klasmap ("Klasmap downloaden (zip)") ' +
    'aan het eind van de les.',
  notShared: 'Let op: de tabbladen van deze browser kunnen de klasmap hier niet om de beurt gebruiken (de pagina ' +
    'komt niet via https). Werk in één tabblad tegelijk, anders kan een resultaat verloren gaan.',
};

function showNotice(text) {
  const notice = document.getElementById('storage-notice');
  document.getElementById('storage-notice-text').textContent = text;
  notice.hidden = false;
}

// The longest the program's start waits for the browser's answer: one that
// asks the user first (firefox) has not promised anything meanwhile.
const kPersistAnswerWait = 1500;

async function storageKept() {
  try {
    if (await navigator.storage.persisted()) return true;
    let waited;
    const unanswered = new Promise((resolve) => { waited = setTimeout(() => resolve(false), kPersistAnswerWait); });
    return await Promise.race([navigator.storage.persist(), unanswered]).finally(() => clearTimeout(waited));
  } catch (e) {
    return false;
  }
}

// Decided before the program's first frame, so that the notice does not
// move the picture under a finger that is about to tap it.
async function noticeStorage() {
  if (classFolder.refused) return;  // the status line says that nothing is kept
  if (classFolder.onServer) return;  // the server keeps the folder
  const kept = await storageKept();
  const lines = [];
  if (!kept) lines.push(kNotices.notKept);
  if (!classFolder.sharedLock) lines.push(kNotices.notShared);
  if (lines.length === 0) return;
  try {
    if (sessionStorage.getItem(kNoticeShown) === lines.join('\n')) return;
    sessionStorage.setItem(kNoticeShown, lines.join('\n'));
  } catch (e) { /* shown at every start, then */ }
  showNotice(lines.join(' '));
}

document.getElementById('storage-notice-close').addEventListener('click', () => {
  document.getElementById('storage-notice').hidden = true;
  document.getElementById('screen').focus();
});
