// What a pupil saved that the school's server has not confirmed: a results
// file or the index's record whose request found no server or a failing
// one, kept in the browser's own store (the IndexedDB data base of
// folder_store.js, under keys of its own beside the files) until it is on
// the server. The program is told the failure and its retry sends the same
// change again, which then takes it from here; a change left here by an
// earlier page (closed or reloaded before the retry) is delivered by this
// one as soon as the server answers, once: a results file only where the
// name is free or already holds it, a record where it was written unless
// another pupil's came there meanwhile (then after the last record), never
// where the same record already is.
'use strict';

const kOutboxRetryMs = 3000;

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// The record the patches ({at, bytes}) write: its first byte's place and
// its bytes, or null where they leave gaps.
function recordOf(patches) {
  const at = Math.min(...patches.map((p) => p.at));
  const end = Math.max(...patches.map((p) => p.at + p.bytes.length));
  const bytes = new Uint8Array(end - at);
  const covered = new Uint8Array(end - at);
  for (const p of patches) {
    bytes.set(p.bytes, p.at - at);
    covered.fill(1, p.at - at, p.at - at + p.bytes.length);
  }
  return covered.every(Boolean) ? { at, bytes } : null;
}

// The index as stored with the record in it: where it was written if that
// place is still free (past the end, or as it was before), else after the
// last record; as stored where the record already is at its place.
function withRecord(stored, entry) {
  const { at, bytes, before } = entry;
  const slot = stored.subarray(at, at + bytes.length);
  if (sameBytes(slot, bytes)) return stored;
  const free = stored.length <= at || (before && sameBytes(slot, before));
  const place = free ? at : Math.ceil(stored.length / bytes.length) * bytes.length;
  const result = new Uint8Array(Math.max(stored.length, place + bytes.length));
  result.set(stored);
  result.set(bytes, place);
  return result;
}

function makeOutbox(folderUrl) {
  const prefix = `velmorante-uitgaand ${folderUrl} `;
  const range = () => IDBKeyRange.bound(prefix, `${prefix}\uffff`);
  const objects = (mode) => browserStore.db.transaction(kFiles, mode).objectStore(kFiles);
  let sequence = 0;

  const outbox = {
    session: `${Date.now()}-${Math.random().toString(36).slice(2)}`,
    waiting: 0,
    stuck: new Set(),  // keys this page will not send again (a name another's file has)
    timer: null,

    usable: () => Boolean(browserStore.db),

    async entries() {
      if (!outbox.usable()) return [];
      const files = objects('readonly');
      const [keys, values] = await Promise.all([requested(files.getAllKeys(range())), requested(files.getAll(range()))]);
      return keys.map((key, i) => ({ key, ...values[i] }));
    },

    async count() {
      outbox.waiting = (await outbox.entries()).length;
      showServerState();
    },

    // A change of a saving the server did not confirm: {kind, name, bytes}
    // (a results file: 'create' or 'write') or {kind: 'record', name, at,
    // bytes, before}.
    async keep(entry) {
      if (!outbox.usable()) return;
      for (const kept of await outbox.entries()) if (kept.session === outbox.session && sameChange(kept, entry)) return;
      const key = `${prefix}${String(Date.now()).padStart(15, '0')}-${String(++sequence).padStart(6, '0')}`;
      await requested(objects('readwrite').put({ ...entry, session: outbox.session }, key));
      await outbox.count();
    },

    // The program's retry got the change onto the server.
    async settle(entry) {
      if (!outbox.usable()) return;
      for (const kept of await outbox.entries())
        if (kept.session === outbox.session && sameChange(kept, entry)) await requested(objects('readwrite').delete(kept.key));
      await outbox.count();
    },

    // Every change an earlier page left, in the order they were made, until
    // the server fails again; then again a little later.
    async deliverEarlier(store) {
      clearTimeout(outbox.timer);
      let left = 0;
      for (const entry of await outbox.entries()) {
        if (entry.session === outbox.session || outbox.stuck.has(entry.key)) continue;
        try {
          if (await deliver(store, entry)) await requested(objects('readwrite').delete(entry.key));
          else outbox.stuck.add(entry.key);
        } catch (error) {
          if (!(error instanceof ServerFailure)) throw error;
          serverSaid(error.message);
          left++;
          break;
        }
      }
      await outbox.count();
      if (left) outbox.timer = setTimeout(() => outbox.deliverEarlier(store).catch(() => {}), kOutboxRetryMs);
    },
  };
  return outbox;
}

function sameChange(a, b) {
  return a.kind === b.kind && a.name === b.name && sameBytes(a.bytes, b.bytes);
}

// One kept change onto the server: false where it cannot go (its name
// holds another's file there).
async function deliver(store, entry) {
  const { kind, name, bytes } = entry;
  if (kind === 'record') {
    const done = await store.raw.update(name, (stored) => withRecord(stored ? stored.bytes : new Uint8Array(0), entry));
    mirror(name, done.bytes, done.change, true);
    return true;
  }
  let change = kind === 'write' ? await store.raw.write(name, bytes) : await store.raw.createIfAbsent(name, bytes);
  if (change === null) {
    const stored = await store.read(name);
    if (!stored || !sameBytes(stored.bytes, bytes)) {
      serverSaid(`${name} staat al op de schoolserver, van een andere leerling: dit resultaat blijft in deze ` +
        'browser bewaard.');
      return false;
    }
    change = stored.change;
  }
  mirror(name, bytes, change, true);
  return true;
}
