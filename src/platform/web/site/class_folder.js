// The class folder in the browser: the program's current folder /klas is
// this tab's copy of the store's files (folder_store.js). The program's
// every change reaches the store file by file, as its system calls make it
// (page_library.js hands them here): a file put in place (rename) is
// written whole, one put in place only if missing (link) is created only if
// the store has none, a deleted one is deleted, and the records written in
// a file (the index) are laid over the file as stored at that moment. All of
// it under the lock that every tab shares; the program's own lock on the
// index (fcntl) is that lock, and its holding reads the index as stored.
// Each change is told to the other tabs, whose copies take it at once.
//
// A full store is the disk-full error to the program, a store the browser
// refuses (blocked site data) the write-protect error, a lock that does not
// come the disk-not-ready error, so that its error recovery answers them as
// on the desktop.
'use strict';

const kClassFolder = '/klas';
const kShippedFolder = '/velmorante';
// The courseware's own files, the only ones the store and the zip take. A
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
// The longest a change waits for another tab's: a change takes milliseconds.
const kLockWait = 10000;
const kChannelName = 'velmorante-klasmap';

const classFolder = {
  store: browserStore,
  refused: false,       // the browser gives no store: the folder is read-only
  sharedLock: true,     // the browser shares a lock between tabs
  changes: new Map(),   // name → the change number of this tab's copy
  held: null,           // the program's lock: { stream, release }
  pending: new Set(),   // changes under way
  mirroring: false,     // the page itself writes the program's copy
  channel: null,
};

function isCoursewareFile(name) {
  return kCoursewareFiles.some((pattern) => pattern.test(name));
}

function inClassFolder(path) {
  return typeof path === 'string' && path.startsWith(kClassFolder + '/');
}

// The name in the store of a path of the program's, or null for a file kept
// only here (the temporary files the program writes before placing them).
function storedName(path) {
  if (!inClassFolder(path)) return null;
  const name = path.slice(kClassFolder.length + 1);
  return isCoursewareFile(name) ? name : null;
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

// This tab's copy of a stored file (`bytes` null: deleted), unless the copy
// is already as late (`change`) or `always`.
function mirror(name, bytes, change, always) {
  if (!always && change <= (classFolder.changes.get(name) ?? -1)) return;
  classFolder.changes.set(name, change);
  const path = `${kClassFolder}/${name}`;
  classFolder.mirroring = true;
  try {
    if (bytes) {
      FS.writeFile(path, bytes);
      FS.chmod(path, 0o644);
    } else if (FS.analyzePath(path).exists) {
      FS.unlink(path);
    }
  } catch (e) {
    // A name this tab holds as something else: the program sees no file there.
  } finally {
    classFolder.mirroring = false;
  }
}

// What the other tabs are told: [name, bytes or null, change] for each file,
// and whether the folder was replaced whole (files not named are gone).
function announce(changes, replaced = false) {
  try {
    classFolder.channel?.postMessage({ changes, replaced });
  } catch (e) { /* no other tab to tell */ }
}

function heard({ changes, replaced }) {
  if (replaced) {
    const kept = new Set(changes.map(([name]) => name));
    const change = changes.length ? changes[0][2] : Infinity;
    for (const name of FS.readdir(kClassFolder))
      if (isCoursewareFile(name) && !kept.has(name)) mirror(name, null, change);
  }
  for (const [name, bytes, change] of changes) mirror(name, bytes, change);
}

// Everything stored, taken into this tab's copy: for a tab that may have
// slept through the other tabs' messages.
async function catchUp() {
  if (classFolder.refused || classFolder.held) return;
  await classFolder.store.transaction((store) => catchUpWith(store), kLockWait);
}

async function catchUpWith(store) {
  const listed = await store.list();
  const stored = new Set();
  for (const { name, bytes, change } of listed) {
    if (!isCoursewareFile(name)) continue;
    stored.add(name);
    mirror(name, bytes, change);
  }
  for (const name of classFolder.changes.keys())
    if (!stored.has(name) && classFolder.held?.stream.path !== `${kClassFolder}/${name}`)
      mirror(name, null, 0, true);
}

function errnoOf(error) {
  if (error instanceof FS.ErrnoError) return error.errno;
  if (error instanceof LockBusy) return page.errno.ENXIO;
  if (error instanceof ServerFailure) return error.errno();
  if (error && error.name === 'QuotaExceededError') return page.storageErrors.full;
  return page.storageErrors.failed;
}

// A change of the store, kept track of until it is done: the program's
// answer, 0 or a negative error number.
function committing(body) {
  const change = (async () => {
    try {
      return await body();
    } catch (error) {
      if (error instanceof ServerFailure) serverSaid(error.message);
      else if (!(error instanceof FS.ErrnoError)) setStatus('Let op: de klasmap kon niet in de browser worden bewaard.');
      return -errnoOf(error);
    }
  })();
  classFolder.pending.add(change);
  change.finally(() => classFolder.pending.delete(change));
  return change;
}

// `body(store)` under the folder's lock: at once while the program holds it.
function locked(body) {
  if (classFolder.held) return body(classFolder.store);
  return classFolder.store.transaction(body, kLockWait);
}

// `patches` ({at, bytes}) written over `base`, in their order.
function patched(base, patches) {
  const length = Math.max(base.length, ...patches.map((p) => p.at + p.bytes.length));
  const bytes = new Uint8Array(length);
  bytes.set(base);
  for (const { at, bytes: written } of patches) bytes.set(written, at);
  return bytes;
}

// The records a stream wrote, laid over the file as stored now. A store
// that refuses them leaves this tab's copy as stored, so that the
// program's retry finds its record unwritten and writes it again.
function commitWrites(stream) {
  const name = storedName(stream.path);
  const patches = stream.patches;
  if (!name || !patches || patches.length === 0) return 0;
  stream.patches = [];
  // The file as the program read it under its lock, which its records were placed in.
  const base = classFolder.held?.stream === stream ? classFolder.held.base : undefined;
  return committing(() => locked(async (store) => {
    let stored;
    try {
      const { bytes, change } = await store.update(name, (read) => {
        stored = read;
        return patched(stored ? stored.bytes : new Uint8Array(0), patches);
      }, patches, base);
      mirror(name, bytes, change, true);
      announce([[name, bytes, change]]);
      return 0;
    } catch (error) {
      if (stored !== undefined) mirror(name, stored ? stored.bytes : new Uint8Array(0), stored ? stored.change : 0, true);
      throw error;
    }
  }));
}

// The program's lock lets go once the changes made under it are stored.
function letGo() {
  const held = classFolder.held;
  if (!held) return;
  classFolder.held = null;
  Promise.allSettled([...classFolder.pending]).then(() => held.release());
}

// The program's system calls on its files (page_library.js): each answers
// at once (a number) or once the store has (a promise of one), 0 or a
// negative error number; paths are whole.
page.fileCalls = {
  rename(from, to) {
    const name = storedName(to);
    if (!name || storedName(from) || classFolder.refused) {
      FS.rename(from, to);
      return 0;
    }
    const bytes = FS.readFile(from);
    return committing(() => locked((store) => store.write(name, bytes)).then((change) => {
      FS.rename(from, to);
      classFolder.changes.set(name, change);
      announce([[name, bytes, change]]);
      return 0;
    }));
  },

  // Files have no second names here: a link into the class folder is the
  // store's create-if-absent, which the program uses to take a new name.
  link(from, to) {
    const name = storedName(to);
    if (!name || !inClassFolder(from) || storedName(from) || classFolder.refused) return -page.errno.EMLINK;
    const bytes = FS.readFile(from);
    return committing(() => locked(async (store) => {
      const change = await store.createIfAbsent(name, bytes);
      if (change === null) {
        const stored = await store.read(name);
        if (stored) mirror(name, stored.bytes, stored.change, true);
        return -page.errno.EEXIST;
      }
      mirror(name, bytes, change, true);
      announce([[name, bytes, change]]);
      return 0;
    }));
  },

  unlink(path, folder) {
    if (folder) {
      FS.rmdir(path);
      return 0;
    }
    const name = storedName(path);
    if (!name || classFolder.refused) {
      FS.unlink(path);
      return 0;
    }
    FS.lstat(path);  // nothing of that name here: ENOENT
    return committing(() => locked((store) => store.remove(name)).then((change) => {
      FS.unlink(path);
      if (change !== null) {
        classFolder.changes.set(name, change);
        announce([[name, null, change]]);
      }
      return 0;
    }));
  },

  sync(fd) {
    const stream = FS.getStream(fd);
    if (!stream) return -page.errno.EBADF;
    return commitWrites(stream);
  },

  // A lock on the whole of a stored file (the index) is the folder's lock,
  // taken at once or not at all; once held, the file is read as stored.
  lock(stream, type) {
    if (!storedName(stream.path) || classFolder.refused) return 0;
    if (type === page.errno.F_UNLCK) {
      if (classFolder.held?.stream === stream) letGo();
      return 0;
    }
    if (classFolder.held) return 0;  // one program: its locks never exclude each other
    return committing(async () => {
      const release = await classFolder.store.hold();
      if (!release) return -page.errno.EAGAIN;
      const held = { stream, release, base: undefined };
      classFolder.held = held;
      const name = storedName(stream.path);
      try {
        const stored = await classFolder.store.read(name);
        if (stored) mirror(name, stored.bytes, stored.change, true);
        held.base = stored ? stored.bytes : new Uint8Array(0);
      } catch (e) { /* the copy here stands; its writing reads the store again */ }
      return 0;
    });
  },
};

// The file system's writing calls, watched: a refused store takes nothing,
// a full one no more bytes than it has room for; what is written into a
// stored file is noted for its committing (commitWrites).
function guardClassFolder() {
  const calls = { open: FS.open, write: FS.write, close: FS.close, rename: FS.rename, unlink: FS.unlink,
                  mkdir: FS.mkdir, rmdir: FS.rmdir };
  const kWriting = 1 | 2 | 64 | 512;  // O_WRONLY, O_RDWR, O_CREAT, O_TRUNC
  const refuse = (path) => {
    if (classFolder.refused && inClassFolder(path)) throw new FS.ErrnoError(page.storageErrors.refused);
  };
  FS.open = function (path, flags, ...rest) {
    if (typeof path === 'string' && typeof flags === 'number' && (flags & kWriting) && !classFolder.mirroring)
      refuse(path);
    return calls.open.call(FS, path, flags, ...rest);
  };
  FS.write = function (stream, buffer, offset, length, position, ...rest) {
    if (inClassFolder(stream.path) && !classFolder.mirroring) {
      refuse(stream.path);
      const at = typeof position === 'number' ? position : stream.position;
      const growth = Math.max(0, at + length - FS.stat(stream.path).size);
      if (growth > 0 && folderBytes() + growth > classFolder.allowedBytes)
        throw new FS.ErrnoError(page.storageErrors.full);
      if (storedName(stream.path)) {
        stream.patches ??= [];
        stream.patches.push({ at, bytes: buffer.slice(offset, offset + length) });
      }
    }
    return calls.write.call(FS, stream, buffer, offset, length, position, ...rest);
  };
  FS.close = function (stream, ...rest) {
    const result = calls.close.call(FS, stream, ...rest);
    commitWrites(stream);
    if (classFolder.held?.stream === stream) letGo();
    return result;
  };
  for (const name of ['rename', 'unlink', 'mkdir', 'rmdir']) {
    FS[name] = function (path, ...rest) {
      if (!classFolder.mirroring) {
        refuse(path);
        if (name === 'rename') refuse(rest[0]);
      }
      return calls[name].call(FS, path, ...rest);
    };
  }
}

// Resolves when every change so far is stored.
classFolder.written = async () => {
  while (classFolder.pending.size) await Promise.allSettled([...classFolder.pending]);
};

// A file beside the page, or null: missing, or the network gone and no
// copy kept (service_worker.js).
async function fetchBytes(name) {
  try {
    const response = await fetch(name);
    if (!response.ok) return null;
    return new Uint8Array(await response.arrayBuffer());
  } catch (e) {
    return null;
  }
}

function writeFile(path, bytes, mode) {
  FS.writeFile(path, bytes);
  FS.chmod(path, mode);
}

async function storageRoom() {
  try {
    const estimate = await navigator.storage.estimate();
    return Math.max(0, estimate.quota - estimate.usage);
  } catch (e) {
    return Infinity;
  }
}

// The stored folder, with the shipped reference values when it has none.
async function openClassFolder(references) {
  showClassFolderPlace('Klasmap: in deze browser');
  classFolder.sharedLock = Boolean(navigator.locks);
  if (!classFolder.sharedLock) classFolder.store = withoutSharedLock(browserStore);
  if (!(await classFolder.store.open())) return false;
  // Told of the other tabs' changes from before the folder is read: a copy
  // takes only what is later than what it holds.
  if (typeof BroadcastChannel === 'function') {
    classFolder.channel = new BroadcastChannel(kChannelName);
    classFolder.channel.onmessage = (event) => heard(event.data);
  }
  for (const { name, bytes, change } of await classFolder.store.list())
    if (isCoursewareFile(name)) mirror(name, bytes, change);
  if (!classFolder.changes.has('MEETGEGE.VES')) {
    // A store with no room even for them: the program has them here, and
    // its own writing meets the full store.
    let change = null;
    try {
      change = await classFolder.store.transaction(
        (store) => store.createIfAbsent('MEETGEGE.VES', references), kLockWait);
    } catch (e) {
      writeFile(`${kClassFolder}/MEETGEGE.VES`, references, 0o644);
    }
    if (change !== null) {
      mirror('MEETGEGE.VES', references, change);
      announce([['MEETGEGE.VES', references, change]]);
    }
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') catchUp().catch(() => {});
  });
  return true;
}

// A browser without shared locks (a page not served over https or from
// this computer): the tab's own changes one at a time, and the page says so.
function withoutSharedLock(store) {
  let last = Promise.resolve();
  const own = {
    ...store,
    transaction(body) {
      const run = last.then(() => body(own));
      last = run.catch(() => {});
      return run;
    },
    async hold() { return () => {}; },
  };
  return own;
}

// Before the program starts: the class folder from the store, the shipped
// files, and the settings file beside the page as the system's settings.
function prepareClassFolder() {
  addRunDependency('class folder');
  (async () => {
    FS.chmod('/', 0o755);
    FS.mkdir(kClassFolder, 0o755);
    FS.mkdir(kShippedFolder, 0o755);
    FS.mkdir(`${kShippedFolder}/locale`, 0o755);
    FS.mkdir(`${kShippedFolder}/locale/nl`, 0o755);
    FS.mkdir(`${kShippedFolder}/locale/nl/LC_MESSAGES`, 0o755);
    const [picture, references, catalogue, settings] = await Promise.all(
      ['VELMORLO.BIN', 'MEETGEGE.VES', 'velmorante-nl.mo', 'velmorante.ini'].map(fetchBytes));
    writeFile(`${kShippedFolder}/VELMORLO.BIN`, picture, 0o644);
    writeFile(`${kShippedFolder}/MEETGEGE.VES`, references, 0o644);
    if (catalogue) writeFile(`${kShippedFolder}/locale/nl/LC_MESSAGES/velmorante.mo`, catalogue, 0o644);
    const place = serverFolderPlace(settings);  // server_store.js
    if (place?.refusal) {
      refuseClassFolder(place.refusal);
      return;
    }
    let stored = false;
    try {
      stored = place ? await openServerFolder(place, references) : await openClassFolder(references);
    } catch (e) {
      stored = false;
    }
    if (!stored) {
      classFolder.refused = true;
      if (!FS.analyzePath(`${kClassFolder}/MEETGEGE.VES`).exists)
        writeFile(`${kClassFolder}/MEETGEGE.VES`, references, 0o644);
      setStatus('De browser bewaart hier niets: de klasmap is alleen te lezen.');
    }
    FS.mkdir('/etc', 0o755);
    FS.mkdir('/etc/velmorante', 0o755);
    if (settings) writeFile('/etc/velmorante/velmorante.ini', settingsForProgram(settings), 0o644);
    ENV.LANGUAGE = 'nl';
    ENV.LANG = 'nl_NL.UTF-8';
    classFolder.allowedBytes = folderBytes() + (await storageRoom()) * kUsableShare;
    FS.chdir(kClassFolder);
    guardClassFolder();
    await noticeStorage().catch(() => {});  // storage_notice.js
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

// The class folder as stored now, with what other tabs saved; this tab's
// copy where the browser keeps nothing.
async function storedFiles() {
  const files = {};
  if (classFolder.refused) {
    for (const name of FS.readdir(kClassFolder))
      if (isCoursewareFile(name) && FS.isFile(FS.stat(`${kClassFolder}/${name}`).mode))
        files[name] = FS.readFile(`${kClassFolder}/${name}`);
    return files;
  }
  for (const { name, bytes } of await classFolder.store.list()) if (isCoursewareFile(name)) files[name] = bytes;
  return files;
}

async function downloadClassFolder() {
  try {
    download('klasmap.zip', makeZip(await storedFiles()), 'application/zip');
  } catch (e) {
    if (e instanceof ServerFailure) serverSaid(e.message);
    else setStatus('De klasmap kon niet uit de browser worden gelezen.');
  }
}

// Replaces the class folder's own files with a zip's, after the teacher
// confirms, as one change that the other tabs then see; the program starts
// again on them. A store without room for them refuses the change whole
// and keeps the old folder.
async function loadClassFolder(file) {
  if (classFolder.onServer) {
    setStatus('De klasmap staat op de schoolserver: de leraar zet de bestanden daar zelf neer.');
    return;
  }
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
  try {
    await classFolder.store.transaction(async (store) => {
      const change = await store.replaceAll(files);
      announce(names.map((name) => [name, files[name], change]), true);
    }, kLockWait);
  } catch (e) {
    noteAfterReload(e instanceof LockBusy
      ? 'De klasmap is niet geladen: een ander tabblad hield hem bezet. De klasmap is gebleven zoals hij was.'
      : 'De klasmap is niet geladen: de browser kon de nieuwe bestanden niet bewaren ' +
        '(is de opslag vol?). De klasmap is gebleven zoals hij was.');
  }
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
