// The class folder on the school's WebDAV server, as a store of
// folder_store.js's interface: the same files as a class folder on a PC, read
// with GET and PROPFIND; a new results file put with If-None-Match: *, so
// that a name another pupil has taken is refused and the program takes a
// numbered one; the index changed under the server's exclusive lock (LOCK
// with a timeout, its token on the PUT, UNLOCK), or, on a server without
// locks (DAV class 1), by its ETag: read, put with If-Match, read again
// when another came first. Every request ends within kRequestMs; the
// browser's own login goes with each (a login the server asks for is the
// browser's).
//
// A failure is a ServerFailure of one of four kinds, which class_folder.js
// gives the program as the matching disk error: no answer (the network, a
// timeout) not ready, a 5xx or an answer not understood an I/O error, 401
// or 403 write-protect, 507 disk full; its text is the page's line of what
// the server answered. A saving's change that found no server or a failing
// one is kept in the browser until it is on the server (server_outbox.js).
// While the server does not answer, the index counts as held by another:
// the program waits for it as for another pupil's saving.
'use strict';

const kRequestMs = 10000;
const kIndexName = 'datasort.asc';
// A lock that its holder's page never gives back (a closed laptop) lapses
// before the others' programs stop waiting for it (30 s).
const kLockSeconds = 20;
// While another pupil holds the index, the program asks for it every clock
// tick; the server is asked again only after this.
const kLockAskAgainMs = 200;
// How long an update waits for the lock or retries its ETag.
const kUpdateWaitMs = 10000;
const kLockBody = '<?xml version="1.0" encoding="utf-8"?>\n<D:lockinfo xmlns:D="DAV:"><D:lockscope><D:exclusive/>' +
  '</D:lockscope><D:locktype><D:write/></D:locktype><D:owner>velmorante</D:owner></D:lockinfo>';
const kListBody = '<?xml version="1.0" encoding="utf-8"?>\n<D:propfind xmlns:D="DAV:"><D:prop><D:resourcetype/>' +
  '<D:getetag/></D:prop></D:propfind>';

class ServerFailure extends Error {
  // kind: 'notReady', 'failed', 'refused' or 'full'.
  constructor(kind, text, status = 0) {
    super(text);
    this.kind = kind;
    this.status = status;  // the server's answer; 0: none
  }

  errno() {
    return { notReady: page.errno.ENXIO, failed: page.storageErrors.failed, refused: page.storageErrors.refused,
             full: page.storageErrors.full }[this.kind];
  }
}

const kWhat = { GET: 'het lezen van', PROPFIND: 'het lezen van', PUT: 'het bewaren van', DELETE: 'het wissen van',
                LOCK: 'het vastzetten van', UNLOCK: 'het vrijgeven van', OPTIONS: 'de vraag naar' };

// The failure of an answer that is not one of `expected`.
function failureOf(method, name, status) {
  const failure = failureKindOf(method, name, status);
  failure.status = status;
  return failure;
}

function failureKindOf(method, name, status) {
  const about = `De schoolserver antwoordde op ${kWhat[method]} ${name}: ${status}`;
  if (status === 401) return new ServerFailure('refused', `${about} (niet ingelogd). Log in en probeer het opnieuw.`);
  if (status === 403) return new ServerFailure('refused', `${about} (niet toegestaan voor dit account).`);
  if (status === 507) return new ServerFailure('full', `${about} (de schijf van de server is vol).`);
  if (status === 423) return new ServerFailure('notReady', `${about} (het bestand is in gebruik).`);
  if (status >= 500) return new ServerFailure('failed', `${about} (een fout van de server).`);
  return new ServerFailure('failed', `${about} (een onverwacht antwoord).`);
}

// The page's line of the server: what it answered last where that failed,
// and what waits here for it.
const serverLine = { said: '', outbox: null };
function serverSaid(text) {
  if (serverLine.said === text) return;
  serverLine.said = text;
  showServerState();
}
function showServerState() {
  const waiting = serverLine.outbox?.waiting || 0;
  const kept = waiting === 0 ? '' : waiting === 1
    ? 'Nog niet op de schoolserver: 1 bestand wacht in deze browser en gaat erheen zodra de server weer antwoordt.'
    : `Nog niet op de schoolserver: ${waiting} bestanden wachten in deze browser en gaan erheen zodra de server ` +
      'weer antwoordt.';
  setStatus([serverLine.said, kept].filter(Boolean).join(' '));
}

// The files of a pupil's saving, which the browser keeps until the server has them.
const isSavingFile = (name) => name === kIndexName || /\.geg$/i.test(name);

// One request, answered within kRequestMs or a not-ready failure.
async function davRequest(method, url, name, { headers = {}, body } = {}) {
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), kRequestMs);
  try {
    const response = await fetch(url, { method, headers, body, credentials: 'include', cache: 'no-store',
                                        redirect: 'error', signal: stop.signal });
    const bytes = new Uint8Array(await response.arrayBuffer());
    return { status: response.status, headers: response.headers, bytes };
  } catch (error) {
    const about = `De schoolserver antwoordde niet op ${kWhat[method]} ${name}`;
    throw new ServerFailure('notReady', stop.signal.aborted ? `${about} (${kRequestMs / 1000} seconden gewacht).`
      : `${about} (geen verbinding met de server).`);
  } finally {
    clearTimeout(timer);
  }
}

// Change numbers that grow in every tab alike: the clock's, one more than
// the last where the clock stands still.
let lastChange = 0;
function nextChange() {
  lastChange = Math.max(lastChange + 1, Date.now() * 1000);
  return lastChange;
}

// The files directly in the folder, [{name, etag}], from a PROPFIND's answer.
function listedFiles(folderUrl, text) {
  const folder = new URL(folderUrl);
  const answer = new DOMParser().parseFromString(text, 'application/xml');
  const names = [];
  for (const response of answer.getElementsByTagNameNS('DAV:', 'response')) {
    const href = response.getElementsByTagNameNS('DAV:', 'href')[0];
    if (!href || response.getElementsByTagNameNS('DAV:', 'collection').length) continue;
    let path;
    try {
      path = decodeURIComponent(new URL(href.textContent.trim(), folder).pathname);
    } catch (e) {
      continue;
    }
    const within = decodeURIComponent(folder.pathname);
    if (!path.startsWith(within)) continue;
    const name = path.slice(within.length);
    const etag = response.getElementsByTagNameNS('DAV:', 'getetag')[0]?.textContent.trim() || null;
    if (name && !name.includes('/')) names.push({ name, etag });
  }
  return names;
}

function makeServerStore(folderUrl) {
  const urlOf = (name) => new URL(encodeURIComponent(name), folderUrl).href;
  // The lock this tab holds, remembered for the same tab's next page: a
  // reload in the middle of a saving gives the index back at once.
  const kept = `velmorante-lock ${folderUrl}`;
  const remember = (token) => {
    try {
      if (token) sessionStorage.setItem(kept, token);
      else sessionStorage.removeItem(kept);
    } catch (e) { /* the lock lapses by itself */ }
  };
  let chain = Promise.resolve();

  const outbox = browserStore.db ? makeOutbox(folderUrl) : null;
  serverLine.outbox = outbox;
  const store = {
    url: folderUrl,
    outbox,
    raw: {},
    locking: true,   // the server has WebDAV locks (class 2)
    token: null,     // the index's lock while the program holds it
    refusedAt: 0,    // when the server last said another holds the index

    async request(method, name, options, expected) {
      const answer = await davRequest(method, name === null ? folderUrl : urlOf(name), name ?? folderUrl, options);
      if (!expected.includes(answer.status)) throw failureOf(method, name ?? folderUrl, answer.status);
      serverSaid('');
      return answer;
    },

    // Whether the server answers, and with locks or without.
    async open() {
      const answer = await store.request('OPTIONS', null, {}, [200, 204]);
      const classes = (answer.headers.get('DAV') || '').split(',').map((c) => c.trim());
      store.locking = classes.includes('2');
      let left = null;
      try {
        left = sessionStorage.getItem(kept);
      } catch (e) { /* nothing remembered */ }
      if (left) await store.unlock(left).catch(() => {});
      remember(null);
      return true;
    },

    // The tab's changes one at a time; the server's conditions and lock keep
    // those of other browsers apart.
    transaction(body) {
      const run = chain.then(() => body(store));
      chain = run.catch(() => {});
      return run;
    },

    async hold() {
      if (!store.locking) return () => {};
      if (Date.now() - store.refusedAt < kLockAskAgainMs) return null;
      let token;
      try {
        token = await store.lock();
      } catch (error) {
        if (!(error instanceof ServerFailure) || error.kind !== 'notReady') throw error;
        serverSaid(`${error.message} Het programma wacht op de server.`);
      }
      if (!token) {
        store.refusedAt = Date.now();
        return null;
      }
      store.token = token;
      remember(token);
      return () => {
        store.token = null;
        remember(null);
        store.unlock(token).catch(() => {});  // otherwise the lock lapses by itself
      };
    },

    // The index's lock, or null while another holds it.
    async lock() {
      const answer = await store.request('LOCK', kIndexName, {
        headers: { 'Content-Type': 'application/xml; charset=utf-8', Timeout: `Second-${kLockSeconds}`, Depth: '0' },
        body: kLockBody }, [200, 201, 423]);
      if (answer.status === 423) return null;
      const token = /<([^>]+)>/.exec(answer.headers.get('Lock-Token') || '');
      if (!token) throw new ServerFailure('failed', `De schoolserver gaf bij het vastzetten van ${kIndexName} geen lock.`);
      return token[1];
    },

    unlock(token) {
      return store.request('UNLOCK', kIndexName, { headers: { 'Lock-Token': `<${token}>` } }, [200, 204]);
    },

    lockedHeaders(name) {
      return name === kIndexName && store.token ? { If: `(<${store.token}>)` } : {};
    },

    // Every file, read again only where its ETag changed since it was read.
    async list() {
      const answer = await store.request('PROPFIND', null, {
        headers: { Depth: '1', 'Content-Type': 'application/xml; charset=utf-8' }, body: kListBody }, [207]);
      const listed = listedFiles(folderUrl, new TextDecoder().decode(answer.bytes))
        .filter(({ name }) => isCoursewareFile(name));
      const files = await Promise.all(listed.map(async ({ name, etag }) => {
        const known = store.known.get(name);
        return { name, stored: etag && known?.etag === etag ? known : await store.read(name) };
      }));
      return files.filter((f) => f.stored).map(({ name, stored }) => ({ name, ...stored }));
    },

    known: new Map(),  // name → the file as last read: {bytes, change, etag}

    async read(name) {
      const answer = await store.request('GET', name, {}, [200, 404]);
      if (answer.status === 404) return null;
      const stored = { bytes: answer.bytes, change: nextChange(), etag: answer.headers.get('ETag'),
                       token: name === kIndexName ? store.token : null };
      store.known.set(name, stored);
      return stored;
    },

    async rawWrite(name, bytes, headers = {}) {
      await store.request('PUT', name, { headers: { ...store.lockedHeaders(name), ...headers }, body: bytes },
                          [200, 201, 204]);
      return nextChange();
    },

    async rawCreateIfAbsent(name, bytes) {
      const answer = await store.request('PUT', name, { headers: { 'If-None-Match': '*' }, body: bytes },
                                         [200, 201, 204, 412]);
      return answer.status === 412 ? null : nextChange();
    },

    async remove(name) {
      const answer = await store.request('DELETE', name, { headers: store.lockedHeaders(name) }, [200, 204, 404]);
      return answer.status === 404 ? null : nextChange();
    },

    // `change(stored)` ({bytes, change} or null) made of the file as stored,
    // with no other browser's change between: under the program's lock, under
    // a lock of its own, or by the file's ETag.
    async rawUpdate(name, change) {
      if (store.token || !store.locking) return store.updateOnce(name, change);
      const deadline = Date.now() + kUpdateWaitMs;
      let token;
      while (!(token = await store.lock())) {
        if (Date.now() > deadline) throw new ServerFailure('notReady', `${kIndexName} bleef bezet op de schoolserver.`);
        await new Promise((r) => setTimeout(r, kLockAskAgainMs));
      }
      store.token = token;
      try {
        return await store.updateOnce(name, change);
      } finally {
        store.token = null;
        store.unlock(token).catch(() => {});
      }
    },

    async updateOnce(name, change) {
      const deadline = Date.now() + kUpdateWaitMs;
      for (;;) {
        // What was read under the lock held now is what is stored.
        const known = store.known.get(name);
        const stored = store.token && known?.token === store.token ? known : await store.read(name);
        // Without locks, a weak ETag (a file changed within the last second,
        // as Apache gives it) matches no If-Match: it is read again shortly.
        if (!store.locking && stored?.etag?.startsWith('W/')) {
          if (Date.now() > deadline) throw new ServerFailure('notReady', `${name} bleef veranderen op de schoolserver.`);
          await new Promise((r) => setTimeout(r, kLockAskAgainMs));
          continue;
        }
        const bytes = change(stored);
        if (store.token || store.locking) {
          const written = { bytes, change: await store.rawWrite(name, bytes) };
          store.known.set(name, { ...written, etag: null, token: store.token });
          return written;
        }
        // Without locks: put only over what was read; another's change first is read again.
        const condition = stored ? (stored.etag ? { 'If-Match': stored.etag } : {}) : { 'If-None-Match': '*' };
        const answer = await store.request('PUT', name, { headers: condition, body: bytes }, [200, 201, 204, 412]);
        if (answer.status !== 412) return { bytes, change: nextChange() };
        if (Date.now() > deadline) throw new ServerFailure('notReady', `${name} bleef veranderen op de schoolserver.`);
      }
    },

    // A saving's change: kept in the browser while the server does not
    // confirm it, taken from there once the program's retry has it there.
    async saving(entry, send) {
      if (!isSavingFile(entry.name) || !outbox) return send();
      let done;
      try {
        done = await send();
      } catch (error) {
        // What this account may never write is not kept.
        if (error instanceof ServerFailure && error.status !== 403) await outbox.keep(entry).catch(() => {});
        throw error;
      }
      await outbox.settle(entry).catch(() => {});
      return done;
    },

    write(name, bytes) {
      return store.saving({ kind: 'write', name, bytes }, () => store.rawWrite(name, bytes));
    },

    createIfAbsent(name, bytes) {
      return store.saving({ kind: 'create', name, bytes }, () => store.rawCreateIfAbsent(name, bytes));
    },

    // A record's patches ({at, bytes}) are what is kept of an update; the
    // slot as first read goes with it, so that it is put back only where it
    // is free. Where another's change came first (a server without locks,
    // its ETag), the record goes where it is free then, never over another's.
    // `base` is the file as the program read it under its lock: on a server
    // without locks another's record may have come since, also before the
    // first read here, and the slot is judged free or not by it.
    update(name, change, patches, base) {
      const record = patches && recordOf(patches);
      if (!record) return store.rawUpdate(name, change);
      const entry = { kind: 'record', name, ...record };
      const known = base && !store.locking;
      if (known) entry.before = base.slice(record.at, record.at + record.bytes.length);
      let first = !known;
      return store.saving(entry, () => store.rawUpdate(name, (stored) => {
        const bytes = stored ? stored.bytes : new Uint8Array(0);
        if (!first) return withRecord(bytes, entry);
        first = false;
        entry.before = bytes.slice(record.at, record.at + record.bytes.length);
        return change(stored);
      }));
    },

    replaceAll() {
      throw new ServerFailure('refused', 'Een klasmap op de schoolserver wordt niet uit een zip geladen.');
    },
  };
  store.raw = { write: store.rawWrite, createIfAbsent: store.rawCreateIfAbsent, update: store.rawUpdate };

  return store;
}

// Where the class folder is: the settings beside the page may name a
// folder on the server (class_folder = URL, absolute or from the page's
// address), with {klas} the page's ?klas=. Gives {url, klas}, null for the
// folder in the browser, or {refusal} with the page's Dutch words.
function serverFolderPlace(settings) {
  const text = settings ? new TextDecoder().decode(settings) : '';
  let value = null;
  for (const line of text.split('\n')) {
    const setting = /^\s*class_folder\s*=(.*)$/.exec(line.replace(/\r$/, ''));
    if (setting) value = setting[1].trim();
  }
  if (value === null) return null;
  let klas = null;
  if (value.includes('{klas}')) {
    klas = new URLSearchParams(location.search).get('klas');
    if (!klas || !/^[A-Za-z0-9-]{1,40}$/.test(klas))
      return { refusal: klas ? `"${klas}" is geen naam van een klas: alleen letters, cijfers en - horen erin. ` +
        'Open de pagina met de naam van de klas, bijvoorbeeld ?klas=3b.'
        : 'Deze pagina hoort bij een klas: open hem met de naam van de klas erachter, bijvoorbeeld ?klas=3b.' };
    value = value.replaceAll('{klas}', klas);
  }
  let url;
  try {
    url = new URL(value.endsWith('/') ? value : `${value}/`, location.href);
  } catch (e) {
    url = null;
  }
  if (!url || !['http:', 'https:'].includes(url.protocol))
    return { refusal: `De klasmap in velmorante.ini (class_folder = ${value}) is geen adres van een webserver.` };
  klas ??= decodeURIComponent(url.pathname.split('/').filter(Boolean).pop() || url.host);
  return { url: url.href, klas };
}

// The settings as the program gets them: the page's own line taken out
// (a comment in its place, so that the program names the other lines by
// their numbers).
function settingsForProgram(settings) {
  if (!settings) return settings;
  const text = new TextDecoder().decode(settings)
    .replace(/^(\s*class_folder\s*=.*)$/gm, '# class_folder: de klasmap van de pagina');
  return new TextEncoder().encode(text);
}

function showClassFolderPlace(text) {
  document.getElementById('class-folder-where').textContent = text;
}

// The page cannot work without its class folder: it says why, and the
// program does not start.
function refuseClassFolder(text) {
  cannotStart(text);  // program_start.js
  for (const part of document.getElementById('cannot-start').children)
    part.hidden = part.id !== 'cannot-start-why';
}

// The folder on the server as the program's copy. A server that does not
// answer leaves the shipped reference values here, and the page says so;
// the program's savings then meet the same failure.
async function openServerFolder(place, references) {
  await browserStore.open().catch(() => false);  // where the browser keeps what waits for the server
  const store = makeServerStore(place.url);
  classFolder.store = store;
  classFolder.onServer = place;
  showClassFolderPlace(`Klasmap: ${place.klas} op de schoolserver`);
  document.getElementById('load-folder-button').hidden = true;
  try {
    await store.open();
    for (const { name, bytes, change } of await store.list()) mirror(name, bytes, change);
    if (!classFolder.changes.has('MEETGEGE.VES')) {
      const change = await store.createIfAbsent('MEETGEGE.VES', references).catch(() => null);
      if (change !== null) mirror('MEETGEGE.VES', references, change);
    }
    store.outbox?.deliverEarlier(store).catch(() => {});  // while the program starts
    watchServerFolder();
  } catch (error) {
    if (error instanceof ServerFailure) serverSaid(error.message);
    else setStatus('De klasmap op de schoolserver is niet te lezen.');
  }
  if (!classFolder.changes.has('MEETGEGE.VES')) writeFile(`${kClassFolder}/MEETGEGE.VES`, references, 0o644);
  return true;
}

// What the others saved, taken into this tab's copy when it comes into view
// and every kWatchMs while it is, unless a change of its own is under way:
// one PROPFIND, and a GET of each file whose ETag changed.
const kWatchMs = 15000;
function watchServerFolder() {
  const look = () => {
    if (document.visibilityState === 'visible' && !classFolder.held && classFolder.pending.size === 0)
      catchUp().catch(() => {});
  };
  document.addEventListener('visibilitychange', look);
  setInterval(look, kWatchMs);
}

// The page's link to the practice mode and back keeps the class (?klas=),
// whose folder the page then uses too.
(() => {
  const klas = new URLSearchParams(location.search).get('klas');
  if (klas === null) return;
  const practice = document.getElementById('practice');
  const target = new URL(practice.getAttribute('href'), location.href);
  target.searchParams.set('klas', klas);
  practice.setAttribute('href', `${target.pathname}${target.search}`);
})();
