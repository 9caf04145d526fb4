// The class folder's store in this browser: one IndexedDB record per file,
// and one lock that every tab and window of the profile shares (the Web
// Locks API), under which each change is made, file by file, on what is
// stored at that moment.
//
// A store is this interface; another one (a school's server) can stand in
// for it. Every call returns a promise; the changing ones are made inside
// transaction(), and each resolves with the change number of what it did
// (numbers grow with every change, so that a tab told of two changes in
// either order keeps the later one):
//   open()                       false when the browser keeps nothing here
//   transaction(body, waitMs)    body(store) while the folder's lock is held;
//                                the wait for it ends after waitMs (LockBusy)
//   hold()                       the lock at once, as a function that lets it
//                                go again, or null while another holds it
//   list()                       [{name, bytes, change}] of every file
//   read(name)                   {bytes, change}, or null when absent
//   write(name, bytes)           the file created or replaced whole
//   update(name, change, patches, base) the file replaced by change(read(name)),
//                                with no other change between: {bytes, change};
//                                `patches` ({at, bytes}) say what it writes,
//                                `base` the file they were placed in
//   createIfAbsent(name, bytes)  null, creating nothing, when the name is taken
//   remove(name)                 null when there was no such file
//   replaceAll(files)            the folder becomes `files` (name → bytes),
//                                whole or, when the store refuses, not at all
// The data base is the one emscripten's IDBFS kept the folder in before, in
// the same form, so that a class folder stored then is read as it was.
'use strict';

class LockBusy extends Error {}

const kLockName = 'velmorante-klasmap';
const kDatabase = '/klas';
const kDatabaseVersion = 21;
const kFiles = 'FILE_DATA';
const kChangeKey = 'velmorante:change';
const kFileMode = 0o100644;

function requested(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// A store's whole write: `changes` ([name, bytes or null to delete]) after
// `before` (a function of the object store, for a replacement's clearing),
// with the next change number, in one IndexedDB transaction.
function committed(db, changes, before) {
  return new Promise((resolve, reject) => {
    let transaction;
    try {
      transaction = db.transaction(kFiles, 'readwrite');
    } catch (e) {
      reject(e);
      return;
    }
    const files = transaction.objectStore(kFiles);
    let change = 0;
    files.get(kChangeKey).onsuccess = (event) => {
      change = (Number(event.target.result) || 0) + 1;
      files.put(change, kChangeKey);
      if (before) before(files);
      for (const [name, bytes] of changes) {
        const key = `${kDatabase}/${name}`;
        if (bytes) files.put({ timestamp: new Date(), mode: kFileMode, contents: bytes, change }, key);
        else files.delete(key);
      }
    };
    transaction.oncomplete = () => resolve(change);
    transaction.onabort = () => reject(transaction.error || new Error('aborted'));
  });
}

function fileRange() {
  return IDBKeyRange.bound(`${kDatabase}/`, `${kDatabase}/\uffff`);
}

const browserStore = {
  db: null,

  open() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(kDatabase, kDatabaseVersion);
      } catch (e) {
        resolve(false);
        return;
      }
      request.onupgradeneeded = () => {
        const files = request.result.createObjectStore(kFiles);
        files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        browserStore.db = request.result;
        resolve(true);
      };
      request.onerror = () => resolve(false);
      request.onblocked = () => resolve(false);
    });
  },

  // Every wait for the lock ends: a tab that holds it longer than `waitMs`
  // (a store that does not answer) leaves this one a LockBusy error.
  transaction(body, waitMs) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), waitMs);
    return navigator.locks.request(kLockName, { signal: stop.signal }, () => {
      clearTimeout(timer);
      return body(browserStore);
    }).catch((error) => {
      if (error && error.name === 'AbortError' && stop.signal.aborted) throw new LockBusy('the class folder is busy');
      throw error;
    });
  },

  hold() {
    return new Promise((resolve, reject) => {
      navigator.locks.request(kLockName, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(null);
          return undefined;
        }
        return new Promise((release) => resolve(release));
      }).catch(reject);
    });
  },

  async list() {
    const files = browserStore.db.transaction(kFiles).objectStore(kFiles);
    const [keys, values] = await Promise.all([requested(files.getAllKeys(fileRange())),
                                              requested(files.getAll(fileRange()))]);
    const listed = [];
    keys.forEach((key, k) => {
      const value = values[k];
      if (value && value.contents instanceof Uint8Array)
        listed.push({ name: key.slice(kDatabase.length + 1), bytes: value.contents, change: value.change || 0 });
    });
    return listed;
  },

  async read(name) {
    const files = browserStore.db.transaction(kFiles).objectStore(kFiles);
    const value = await requested(files.get(`${kDatabase}/${name}`));
    if (!value || !(value.contents instanceof Uint8Array)) return null;
    return { bytes: value.contents, change: value.change || 0 };
  },

  write(name, bytes) {
    return committed(browserStore.db, [[name, bytes]]);
  },

  // The folder's lock, held around it, keeps every other change out.
  async update(name, change) {
    const bytes = change(await browserStore.read(name));
    return { bytes, change: await browserStore.write(name, bytes) };
  },

  async createIfAbsent(name, bytes) {
    if (await browserStore.read(name)) return null;
    return committed(browserStore.db, [[name, bytes]]);
  },

  async remove(name) {
    if (!(await browserStore.read(name))) return null;
    return committed(browserStore.db, [[name, null]]);
  },

  replaceAll(files) {
    return committed(browserStore.db, Object.entries(files), (store) => store.delete(fileRange()));
  },
};
