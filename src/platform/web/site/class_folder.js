// The class folder in the browser: the courseware's own files in
// IndexedDB (emscripten's IDBFS at /klas, the program's current folder),
// written back after every change, surviving a reload and a browser
// restart. A full store is the disk-full error to the program, a store the
// browser refuses (private browsing, blocked site data) the write-protect
// error, so that its error recovery answers them as on the desktop.
'use strict';

const kClassFolder = '/klas';
const kShippedFolder = '/velmorante';
// The courseware's own files, the only ones the zip holds and takes. A
// results file's name is the first eight characters of the pupil's name,
// which may be any of A–Z [ ] ^ _ ` (the name entry takes them), a number
// replacing its last ones when the name is taken.
const kCoursewareFiles = [/^MEETGEGE\.VES$/i, /^datasort\.asc$/i, /^[A-Z0-9[\]^_`]{1,8}\.geg$/i];
// What a loaded zip may hold at the most.
const kMostFiles = 2000;
const kMostFileBytes = 1 << 20;
const kMostFolderBytes = 16 << 20;
// The share of the store's free space the class folder may grow into: the
// store keeps each file with its own bookkeeping.
const kUsableShare = 0.5;

const classFolder = {
  refused: false,     // the browser gave no persistent store
  holding: false,     // the folder is being replaced: no write-back yet
  growthLeft: Infinity,
  syncing: null,
  again: false,
};

function isCoursewareFile(name) {
  return kCoursewareFiles.some((pattern) => pattern.test(name));
}

function inClassFolder(path) {
  return typeof path === 'string' && path.startsWith(kClassFolder + '/');
}

// The class folder's files as name → bytes; only the courseware's own.
function coursewareFiles() {
  const files = {};
  for (const name of FS.readdir(kClassFolder)) {
    const path = `${kClassFolder}/${name}`;
    if (isCoursewareFile(name) && FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
  }
  return files;
}

function folderBytes() {
  let bytes = 0;
  for (const name of FS.readdir(kClassFolder)) {
    const stat = FS.stat(`${kClassFolder}/${name}`);
    if (FS.isFile(stat.mode)) bytes += stat.size;
  }
  return bytes;
}

function setStatus(text) {
  document.getElementById('status').textContent = text;
}

// IndexedDB reports a full store by aborting the write's transaction, which
// emscripten's IDBFS does not watch: the page does, for the write-back under way.
const nativeTransaction = IDBDatabase.prototype.transaction;
IDBDatabase.prototype.transaction = function (...args) {
  const transaction = nativeTransaction.apply(this, args);
  transaction.addEventListener('abort', () => classFolder.aborted?.(transaction.error));
  return transaction;
};

// One write-back of the class folder to IndexedDB: its error, or null.
function writeOnce() {
  return new Promise((resolve) => {
    classFolder.aborted = (error) => resolve(error || new Error('aborted'));
    FS.syncfs(false, (error) => resolve(error || null));
  }).then((error) => {
    classFolder.aborted = null;
    if (error) setStatus('Let op: de klasmap kon niet in de browser worden bewaard.');
    return error;
  });
}

// Writes the class folder back to IndexedDB; a change during a write-back
// is written by one more, and one while the folder is held (being replaced)
// by the write-back after it. Resolves with the last write-back's error, or null.
function writeBack() {
  if (classFolder.refused || classFolder.holding) return Promise.resolve(null);
  if (classFolder.syncing) {
    classFolder.again = true;
    return classFolder.syncing;
  }
  classFolder.syncing = (async () => {
    let error;
    do {
      classFolder.again = false;
      error = await writeOnce();
    } while (classFolder.again);
    classFolder.syncing = null;
    return error;
  })();
  return classFolder.syncing;
}

// Resolves when every change so far is in IndexedDB.
classFolder.written = async () => {
  while (classFolder.syncing) await classFolder.syncing;
};

// The program's fsync: the error number for what the write-back met, 0 for none.
page.fileSync = async () => {
  const error = await writeBack();
  if (!error) return 0;
  return error.name === 'QuotaExceededError' ? page.storageErrors.full : page.storageErrors.failed;
};

// The file system's writing calls, watched: a refused store takes nothing,
// a full one no more bytes than it has room for; every change is written back.
function guardClassFolder() {
  const calls = { open: FS.open, write: FS.write, close: FS.close, rename: FS.rename, unlink: FS.unlink,
                  mkdir: FS.mkdir, rmdir: FS.rmdir };
  const kWriting = 1 | 2 | 64 | 512;  // O_WRONLY, O_RDWR, O_CREAT, O_TRUNC
  const refuse = (path) => {
    if (classFolder.refused && inClassFolder(path)) throw new FS.ErrnoError(page.storageErrors.refused);
  };
  FS.open = function (path, flags, ...rest) {
    if (typeof path === 'string' && typeof flags === 'number' && (flags & kWriting)) refuse(path);
    return calls.open.call(FS, path, flags, ...rest);
  };
  FS.write = function (stream, buffer, offset, length, position, ...rest) {
    if (inClassFolder(stream.path)) {
      refuse(stream.path);
      const at = typeof position === 'number' ? position : stream.position;
      const growth = Math.max(0, at + length - FS.stat(stream.path).size);
      if (growth > 0 && folderBytes() + growth > classFolder.allowedBytes)
        throw new FS.ErrnoError(page.storageErrors.full);
      stream.changed = true;
    }
    return calls.write.call(FS, stream, buffer, offset, length, position, ...rest);
  };
  FS.close = function (stream, ...rest) {
    const result = calls.close.call(FS, stream, ...rest);
    if (stream.changed) writeBack();
    return result;
  };
  for (const name of ['rename', 'unlink', 'mkdir', 'rmdir']) {
    FS[name] = function (path, ...rest) {
      refuse(path);
      if (name === 'rename') refuse(rest[0]);
      const result = calls[name].call(FS, path, ...rest);
      if (inClassFolder(path)) writeBack();
      return result;
    };
  }
}

async function fetchBytes(name) {
  const response = await fetch(name);
  if (!response.ok) return null;
  return new Uint8Array(await response.arrayBuffer());
}

function writeFile(path, bytes, mode) {
  FS.writeFile(path, bytes);
  FS.chmod(path, mode);
}

// Reads the store into /klas; false when the browser refuses it.
function loadStore() {
  return new Promise((resolve) => {
    try {
      FS.syncfs(true, (error) => resolve(!error));
    } catch (e) {
      resolve(false);
    }
  });
}

async function storageRoom() {
  try {
    const estimate = await navigator.storage.estimate();
    return Math.max(0, estimate.quota - estimate.usage);
  } catch (e) {
    return Infinity;
  }
}

// Before the program starts: the class folder from the store (with the
// shipped reference values when it has none), the shipped files, and the
// settings file beside the page as the system's settings.
function prepareClassFolder() {
  addRunDependency('class folder');
  (async () => {
    FS.chmod('/', 0o755);
    FS.mkdir(kClassFolder, 0o755);
    let stored = false;
    try {
      FS.mount(IDBFS, {}, kClassFolder);
      stored = await loadStore();
    } catch (e) {
      stored = false;
    }
    if (!stored) {
      try { FS.unmount(kClassFolder); } catch (e) { /* mounted nothing */ }
      classFolder.refused = true;
      setStatus('De browser bewaart hier niets: de klasmap is alleen te lezen.');
    }
    navigator.storage?.persist?.().catch(() => {});
    FS.mkdir(kShippedFolder, 0o755);
    FS.mkdir(`${kShippedFolder}/locale`, 0o755);
    FS.mkdir(`${kShippedFolder}/locale/nl`, 0o755);
    FS.mkdir(`${kShippedFolder}/locale/nl/LC_MESSAGES`, 0o755);
    const [picture, references, catalogue, settings] = await Promise.all(
      ['VELMORLO.BIN', 'MEETGEGE.VES', 'velmorante-nl.mo', 'velmorante.ini'].map(fetchBytes));
    writeFile(`${kShippedFolder}/VELMORLO.BIN`, picture, 0o644);
    writeFile(`${kShippedFolder}/MEETGEGE.VES`, references, 0o644);
    if (catalogue) writeFile(`${kShippedFolder}/locale/nl/LC_MESSAGES/velmorante.mo`, catalogue, 0o644);
    if (!FS.analyzePath(`${kClassFolder}/MEETGEGE.VES`).exists) {
      writeFile(`${kClassFolder}/MEETGEGE.VES`, references, 0o644);
      await writeBack();
    }
    FS.mkdir('/etc', 0o755);
    FS.mkdir('/etc/velmorante', 0o755);
    if (settings) writeFile('/etc/velmorante/velmorante.ini', settings, 0o644);
    ENV.LANGUAGE = 'nl';
    ENV.LANG = 'nl_NL.UTF-8';
    classFolder.allowedBytes = folderBytes() + (await storageRoom()) * kUsableShare;
    FS.chdir(kClassFolder);
    guardClassFolder();
    removeRunDependency('class folder');
  })();
}

function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function downloadClassFolder() {
  download('klasmap.zip', makeZip(coursewareFiles()), 'application/zip');
}

// Replaces the class folder's own files with a zip's, after the teacher
// confirms; the program starts again on them.
async function loadClassFolder(file) {
  if (classFolder.refused) {
    setStatus('De browser bewaart hier niets: er kan geen klasmap worden geladen.');
    return;
  }
  let files;
  try {
    files = await readZip(new Uint8Array(await file.arrayBuffer()), isCoursewareFile, kMostFiles, kMostFileBytes,
                          kMostFolderBytes);
  } catch (e) {
    setStatus(`Dit zip-bestand is geen klasmap: ${e.message}`);
    return;
  }
  const names = Object.keys(files);
  if (names.length === 0) {
    setStatus('Dit zip-bestand bevat geen bestanden van de klasmap.');
    return;
  }
  if (!confirm(`De klasmap in deze browser wordt vervangen door de ${names.length} bestanden uit ` +
               `${file.name}. De huidige klasmap gaat daarbij verloren. Doorgaan?`)) return;
  // Replaced in memory first and written back as one: a store without room
  // for the new files refuses that one write-back whole and keeps the old
  // folder, which the page then reads back.
  await classFolder.written();
  classFolder.holding = true;
  let error = null;
  try {
    for (const name of Object.keys(coursewareFiles())) FS.unlink(`${kClassFolder}/${name}`);
    for (const name of names) writeFile(`${kClassFolder}/${name}`, files[name], 0o644);
  } catch (e) {
    error = e;
  }
  classFolder.holding = false;
  if (!error) error = await writeBack();
  if (error) noteAfterReload('De klasmap is niet geladen: de browser kon de nieuwe bestanden niet bewaren ' +
                             '(is de opslag vol?). De klasmap is gebleven zoals hij was.');
  location.reload();
}

// A line for the status bar of the page that the reload brings.
const kNoteAfterReload = 'velmorante-note';
function noteAfterReload(text) {
  try {
    sessionStorage.setItem(kNoteAfterReload, text);
  } catch (e) { /* the browser keeps nothing: the folder is still the old one */ }
}
function showNoteFromBeforeReload() {
  try {
    const text = sessionStorage.getItem(kNoteAfterReload);
    sessionStorage.removeItem(kNoteAfterReload);
    if (text) setStatus(text);
  } catch (e) { /* no note */ }
}

document.getElementById('download-folder').addEventListener('click', downloadClassFolder);
document.getElementById('load-folder').addEventListener('change', (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file) loadClassFolder(file);
});
showNoteFromBeforeReload();
