// The class folder on a WebDAV server without locks (lockless_dav_server.js,
// DAV class 1), where the ETags alone keep the pupils' savings apart: two
// profiles saving lesson 3 at the same moment, the one's index write held
// back until the other's has landed, keep both records and both files; and
// many profiles (browser contexts) saving lesson 3 again and again over
// several class folders of one server keep every saving, with the time a
// saving takes on the server and the requests it costs.
'use strict';
const { check, scratch, withEnds } = require('../test_context');
const { classFolder, runDesktop, lessonOf, filesOf } = require('../desktop_side');
const { launch, openPage, type } = require('../page_driver');
const { proxyTo, password } = require('../dav_server');
const { LocklessDavServer } = require('../lockless_dav_server');

const kSkipped = 77;
const kRecord = 33;  // the index's record length
// How long the first index write is held back for another's; below the page's bound of a request (10 s).
const kHoldMs = 8000;

// The server, its class folders holding the reference values, at the page's
// address (klasmap/KLAS/), the page's settings naming it with {klas}.
async function locklessServer(s, pupils, { classes = ['3b'], hold } = {}) {
  const absent = LocklessDavServer.available();
  if (absent) {
    console.log(`SKIPPED: ${absent}`);
    process.exit(kSkipped);
  }
  const dav = new LocklessDavServer(pupils, { classes });
  await dav.start();
  const references = filesOf(classFolder())['MEETGEGE.VES'];
  for (const klas of classes) dav.putFile('MEETGEGE.VES', references, klas);
  const toServer = proxyTo(dav);
  s.serve['klasmap/'] = hold ? (request, response) => hold(request, response, () => toServer(request, response)) : toServer;
  s.serve['velmorante.ini'] = 'class_folder = klasmap/{klas}/\n';
  s.ends = [() => dav.stop()];
  return dav;
}

// The page of class `klas` in a browser of its own (a profile), logged in as `account`.
async function pupilPage(s, account, klas = '3b') {
  const browser = await launch(scratch('profile'));
  s.ends.push(() => browser.close());
  const tab = await openPage(browser, `${s.url}?klas=${klas}`,
    (t) => t.authenticate({ username: account, password: password(account) }));
  tab.account = account;
  return tab;
}

// The index's used records (marked "*"), as text.
function records(index) {
  const used = [];
  for (let at = 0; at + kRecord <= index.length; at += kRecord)
    if (index[at] === 0x2A) used.push(index.subarray(at, at + kRecord).toString('latin1'));
  return used.sort();
}

// The first conditional write of a record into the index is held back
// until another write of the index has been answered (or kHoldMs): the
// second pupil's saving lands between the first's read and its write, whose
// ETag is then stale (412).
function holdFirstIndexWrite() {
  let held = null;
  const hold = (request, response, forward) => {
    const index = request.method === 'PUT' && /\/datasort\.asc$/i.test(request.url) &&
      Number(request.headers['content-length']) >= kRecord;
    if (index && !held && (request.headers['if-match'] || request.headers['if-none-match'])) {
      held = { release: null };
      const timer = setTimeout(() => { held.timedOut = true; held.release(); }, kHoldMs);
      held.release = () => { clearTimeout(timer); held.release = () => {}; forward(); };
      return;
    }
    if (!index || !held) return forward();
    response.on('finish', () => held.release());
    forward();
  };
  hold.state = () => held;
  return hold;
}

// Every request the page makes of the server, as the site's server hands it on:
// who (the login's account), what, its status and when it began and ended.
function counted(toServer, seen) {
  return (request, response) => {
    const login = /^Basic (.+)$/.exec(request.headers.authorization || '');
    const entry = { account: login ? Buffer.from(login[1], 'base64').toString().split(':')[0] : '-',
                    method: request.method, path: request.url, start: Date.now() };
    response.on('finish', () => { entry.end = Date.now(); entry.status = response.statusCode; seen.push(entry); });
    toServer(request, response);
  };
}

// A pupil's name of letters alone (the name entry's), one for each saving: its results file is NAME.geg.
const nameOf = (profile, saving) => `s${String.fromCharCode(97 + Math.floor(profile / 26), 97 + (profile % 26))}` +
  String.fromCharCode(97 + saving);

const percentile = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];

// `profiles` browser contexts over `classes` class folders of one server,
// each saving lesson 3 `savingsEach` times one after the other, all at
// once: every saving kept, its results file and its index record.
async function savingsAtScale(s, { profiles, savingsEach, classes }) {
  const klassen = Array.from({ length: classes }, (_, i) => `k${i + 1}`);
  const pupils = Array.from({ length: profiles }, (_, i) => `leerling${i + 1}`);
  const seen = [];
  const dav = await locklessServer(s, pupils, { classes: klassen });
  s.serve['klasmap/'] = counted(s.serve['klasmap/'], seen);
  const started = Date.now();
  const savings = [];  // { klas, name, account, from, to }: the window of its writes
  await Promise.all(pupils.map(async (account, profile) => {
    const context = await s.browser.createBrowserContext();
    s.ends.push(() => context.close());
    const klas = klassen[profile % classes];
    const tab = await openPage(context, `${s.url}?klas=${klas}`,
      (t) => t.authenticate({ username: account, password: password(account) }));
    let from = Date.now();
    for (let saving = 0; saving < savingsEach; saving++) {
      const name = nameOf(profile, saving);
      await type(tab, lessonOf(name));
      await tab.evaluate(() => classFolder.written());
      savings.push({ klas, name, account, from, to: Date.now() });
      from = Date.now();
    }
    check(!tab.errors.length, `errors in the page of ${account}: ${tab.errors}`);
  }));
  const seconds = (Date.now() - started) / 1000;
  await dav.stop();

  for (const klas of klassen) {
    const files = dav.files(klas);
    const names = savings.filter((saving) => saving.klas === klas).map((saving) => saving.name.toUpperCase()).sort();
    const geg = Object.keys(files).filter((name) => name.endsWith('.geg')).sort();
    check(geg.join() === names.map((name) => `${name}.geg`).join(), `${klas} holds ${geg.join(', ')}; saved: ${names.join(', ')}`);
    const indexed = records(files['datasort.asc'] || Buffer.alloc(0)).map((record) => record.slice(1, 16).trim()).sort();
    check(indexed.join() === names.join(), `${klas}'s index names ${indexed.join(', ')}; saved: ${names.join(', ')}`);
  }
  // A saving's time on the server: from its first write to the end of its last, retries included.
  const writes = seen.filter((entry) => ['PUT', 'DELETE', 'LOCK', 'UNLOCK'].includes(entry.method));
  const times = savings.map((saving) => {
    const own = writes.filter((w) => w.account === saving.account && w.start >= saving.from && w.end <= saving.to);
    return own.length ? Math.max(...own.map((w) => w.end)) - Math.min(...own.map((w) => w.start)) : NaN;
  }).sort((a, b) => a - b);
  check(times.every((t) => !Number.isNaN(t)), 'a saving without a write to the server');
  const failed = seen.filter((entry) => entry.status >= 500);
  check(!failed.length, `the server failed ${failed.length} requests`);
  const logged = dav.requests().length;
  const byMethod = {};
  for (const entry of seen) byMethod[`${entry.method} ${entry.status}`] = (byMethod[`${entry.method} ${entry.status}`] || 0) + 1;
  console.log(`${savings.length} savings from ${profiles} profiles over ${classes} class folders in ${seconds.toFixed(1)} s`);
  console.log(`time a saving takes on the server: p50 ${percentile(times, 0.5)} ms, p99 ${percentile(times, 0.99)} ms, ` +
    `most ${times[times.length - 1]} ms`);
  console.log(`the server's requests: ${logged}, ${(logged / savings.length).toFixed(1)} a saving (the pages' opening ` +
    `included); ${JSON.stringify(byMethod)}`);
}

module.exports = {
  // Two pupils in two profiles save lesson 3 at once on the lock-less
  // server: the server's folder holds both results files as the runner
  // writes them and an index with both records; the one held back was
  // refused once (412) and written again over the other's.
  'server-lockless-two-at-once': withEnds(async (s) => {
    const hold = holdFirstIndexWrite();
    const dav = await locklessServer(s, ['piet', 'klaas'], { hold });
    const folder = classFolder();
    runDesktop(folder, lessonOf('alpha') + lessonOf('beta'));
    const expected = filesOf(folder);
    const tabs = await Promise.all([pupilPage(s, 'piet'), pupilPage(s, 'klaas')]);
    await Promise.all(tabs.map(async (tab, i) => {
      await type(tab, lessonOf(['alpha', 'beta'][i]));
      await tab.evaluate(() => classFolder.written());
    }));
    for (const tab of tabs) check(!tab.errors.length, `errors in the page of ${tab.account}: ${tab.errors}`);
    const files = dav.files();
    for (const name of ['ALPHA.geg', 'BETA.geg'])
      check(files[name] && files[name].equals(expected[name]), `${name} on the server differs from the runner's`);
    const kept = records(files['datasort.asc'] || Buffer.alloc(0));
    const wanted = records(expected['datasort.asc']);
    check(kept.join('\n') === wanted.join('\n'), `the server's index holds\n${kept.join('\n')}\nthe runner's\n${wanted.join('\n')}`);
    check(hold.state() && !hold.state().timedOut, 'no second index write came while the first was held');
    await dav.stop();
    const refused = dav.requests().filter((line) => /"PUT \/klasmap\/3b\/datasort\.asc HTTP\/1\.1" 412$/.test(line));
    check(refused.length >= 1, `no index write was refused:\n${dav.requests().join('\n')}`);
    console.log(`${dav.requests().length} requests for 2 savings, ${refused.length} index writes refused (412)`);
  }),

  // 24 savings of lesson 3 from 12 profiles over 4 class folders, three
  // profiles to a folder: the run of every make test.
  'server-lockless-scale': withEnds((s) => savingsAtScale(s, { profiles: 12, savingsEach: 2, classes: 4 })),
  // The full scale, 300 savings from 60 profiles over 10 class folders:
  // minutes on a busy machine, run with the label scale (tests/CMakeLists.txt).
  'server-lockless-scale-full': withEnds((s) => savingsAtScale(s, { profiles: 60, savingsEach: 5, classes: 10 })),
};
