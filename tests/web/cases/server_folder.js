// The class folder on the school's WebDAV server (Apache on the README's
// configuration), shared by browsers of separate profiles, each logged in
// with an account of its own: the pupils' savings land in the one folder as
// the desktop's do, the teacher's views in another profile show them,
// erase-all removes them, and the server's refusals are the program's
// errors.
'use strict';
const { options, check, scratch, withEnds } = require('../test_context');
const { classFolder, runDesktop, lessonOf, filesOf, unzip, script } = require('../desktop_side');
const {
  launch, openPage, openTab, reload, programIdle, type, sameSnapshots, pageSnapshot, download,
} = require('../page_driver');
const { DavServer, proxyTo, kTeacher, kUrlPath, password } = require('../dav_server');

const kSkipped = 77;
// The proxy's fault of the moment (proxyTo).
const faults = { now: () => null };

// The teacher's pupil view of each of `names`, then erase-all, back to the
// main menu: VORK as the name in lesson 3 opens the teacher menu, 3 the
// pupil view of a name, 5 leaves it, 4 and J erase.
function teacherViewsAndErase(names) {
  let keys = '<expect Maak Uw keuze !>3vork<enter>J';
  for (const name of names) keys += `<expect 3. Bekijken leerlinggegevens.>3${name}<enter><snap view-${name}>5`;
  return `${keys}<expect 4. Wissen leerlinggegevens.>4<expect WEET U ZEKER DAT U DOORGAAT>J` +
    '<expect DE LEERLINGGEGEVENS ZIJN NU GEWIST.><space><expect 5. Stoppen.>5<expect Maak Uw keuze !>';
}

// A whole lesson 3 from the main menu: the keys before the one that ends it
// and saves it, that key, and the keys after it back to the main menu.
function lessonBeforeSaving(name) {
  const keys = lessonOf(name);
  const at = keys.lastIndexOf('<space>');
  const end = at + '<space>'.length;
  return { before: keys.slice(0, at), last: keys.slice(at, end), after: keys.slice(end) };
}

// The program's messages of the server's failures.
const kScreens = {
  protected: 'Is de disk schrijfbeveiligd ?',
  full: 'De disk is vol ! ! !',
  broken: 'Is de diskette kapot o.i.d. Plaats een reserve.',
  notReady: 'Plaats de werkschijf in drive A of sluit de disk ! !',
};
const kWaitingLine = 'De resultaten wachten op een andere pc.';

// The server with the teacher's and these pupils' accounts, its class folder
// holding the reference values as a teacher puts them there, at the page's
// address; the page's settings name it relative to the page, with {klas}.
async function schoolServer(s, pupils, fault = (request) => faults.now(request)) {
  const absent = DavServer.available();
  if (absent) {
    console.log(`SKIPPED: ${absent}`);
    process.exit(kSkipped);
  }
  const dav = new DavServer(pupils);
  await dav.start();
  const references = filesOf(classFolder())['MEETGEGE.VES'];
  dav.putFile('MEETGEGE.VES', references);
  s.serve[`${kUrlPath.slice(1)}/`] = proxyTo(dav, fault);
  faults.now = () => null;
  s.serve['velmorante.ini'] = '# De klasmap van de klas op de schoolserver.\nclass_folder = klasmap/{klas}/\n';
  s.pageUrl = `${s.url}?klas=3b`;
  s.browsers = [];
  s.tabs = [];
  s.ends = [() => dav.stop(), async () => {
    for (const tab of s.tabs) check(!tab.errors.length, `errors in the page of ${tab.account}: ${tab.errors}`);
    await Promise.all(s.browsers.map((browser) => browser.close()));
  }];
  return dav;
}

// The page in a browser profile of its own, logged in on the server as
// `account`; in a context of its own of the case's browser (`context`), as a
// browser of its own but for the disk.
async function profileTab(s, account, context) {
  let browser = context && await (context === true ? s.browser : context).createBrowserContext();
  if (!browser) {
    browser = await launch(scratch('profile'));
    s.browsers.push(browser);
  }
  const tab = await openPage(browser, s.pageUrl,
    (t) => t.authenticate({ username: account, password: password(account) }));
  tab.account = account;
  s.tabs.push(tab);
  return tab;
}

const courseware = (files) => Object.fromEntries(Object.entries(files)
  .filter(([name]) => /^(MEETGEGE\.VES|datasort\.asc|.*\.geg)$/i.test(name)));

// What the page says on its status line, and how many changes wait in the browser for the server.
function pageLine(tab) {
  return tab.$eval('#status', (e) => e.textContent);
}
function waitingChanges(tab) {
  return tab.evaluate(async () => (await classFolder.store.outbox.entries()).length);
}

// Until `condition()` holds, or the deadline: whether it held.
async function until(condition, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > deadline) return false;
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A pupil's saving that meets `failure` (the proxy's fault on the results
// file's PUT): the program's message and the page's line; then the server
// answers again and the program's retry saves, once.
async function failedSaving(s, faults, { name, fault, screen, line }) {
  const tab = await profileTab(s, 'piet', true);
  const lesson = lessonBeforeSaving(name);
  await type(tab, lesson.before);
  faults.now = (request) => (request.method === 'PUT' && /\.geg$/i.test(request.url) ? fault : null);
  const started = Date.now();
  await type(tab, `${lesson.last}<snap failed>`);
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  const shown = await pageSnapshot(tab, 'failed');
  check(shown.text.includes(kScreens[screen]), `${name}: the screen:\n${shown.text}`);
  const said = await pageLine(tab);
  check(line.test(said), `${name}: the page says: ${said}`);
  console.log(`${name}: "${kScreens[screen]}" after ${seconds} s; the page: ${said}`);
  faults.now = () => null;
  await type(tab, `<space>${lesson.after}`);
  await tab.evaluate(() => classFolder.written());
  check(await waitingChanges(tab) === 0, `${name}: changes still wait in the browser`);
  check(await pageLine(tab) === '', `${name}: the page still says: ${await pageLine(tab)}`);
}

// The server's folder against the runner's of the same savings.
function sameAsRunner(dav, names) {
  const folder = classFolder();
  runDesktop(folder, names.map(lessonOf).join(''));
  sameFiles(courseware(dav.files()), courseware(filesOf(folder)), 'the server\'s folder');
}

function sameFiles(shown, expected, what) {
  const names = (files) => Object.keys(files).sort().join(', ');
  if (!check(names(shown) === names(expected), `${what} holds ${names(shown)}, the runner's folder ${names(expected)}`))
    return;
  for (const name of Object.keys(expected))
    check(shown[name].equals(expected[name]), `${what}: ${name} differs from the runner's`);
}

// A pupil whose saving met the recovery's message after the bounded wait for
// the index (on a slow machine 30 savings in a row hold it longer) presses
// the space bar, as the message asks: the saving is tried again, and no
// record may be lost or doubled. The retries it took.
async function retriedUntilSaved(tab, name) {
  for (let retries = 0; ; ++retries) {
    const snap = `${name}-saved-${retries}`;
    await type(tab, `<snap ${snap}>`);
    if (retries === 3 || !(await pageSnapshot(tab, snap)).text.includes(kScreens.notReady)) return retries;
    await type(tab, '<space>');
  }
}

// `count` pupils, each in a browser context of its own, end lesson 3 at the
// same moment: as many results files and records on the server as the
// runner's folder of the savings has (the records in the order they came).
async function savingsAtOnce(s, count) {
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  const names = Array.from({ length: count }, (_, k) => `kind${letters[k % 26]}${letters[Math.floor(k / 26)]}`);
  const accounts = names.map((name, k) => `leerling${k}`);
  const dav = await schoolServer(s, accounts);
  const browser = await launch(scratch('profile'), ['--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows']);
  s.browsers.push(browser);
  let started = Date.now();
  const tabs = await Promise.all(accounts.map((account) => profileTab(s, account, browser)));
  console.log(`${count} pages logged in and started in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  started = Date.now();
  await Promise.all(tabs.map((tab, k) => type(tab, lessonBeforeSaving(names[k]).before)));
  await Promise.all(tabs.map((tab) => programIdle(tab)));
  console.log(`${count} pages at the last key after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const saving = Date.now();
  // Each saving ends at the results menu, which the keys after it wait for.
  await Promise.all(tabs.map((tab, k) => type(tab, lessonBeforeSaving(names[k]).last)));
  const retried = await Promise.all(tabs.map((tab, k) => retriedUntilSaved(tab, names[k])));
  console.log(`${retried.filter((n) => n > 0).length} savings met the bounded wait for the index and were retried`);
  await Promise.all(tabs.map((tab, k) => type(tab, lessonBeforeSaving(names[k]).after)));
  await Promise.all(tabs.map((tab) => tab.evaluate(() => classFolder.written())));
  console.log(`${count} savings at once took ${((Date.now() - saving) / 1000).toFixed(2)} s`);
  const folder = classFolder();
  runDesktop(folder, names.map(lessonOf).join(''));
  const expected = courseware(filesOf(folder));
  const stored = courseware(dav.files());
  const results = (files) => Object.keys(files).filter((name) => /\.geg$/i.test(name)).sort();
  check(results(stored).join() === results(expected).join(),
    `the results files ${results(stored)}, the runner's ${results(expected)}`);
  for (const name of results(expected))
    check(stored[name] && stored[name].equals(expected[name]), `${name} differs from the runner's`);
  const records = (files) => (files['datasort.asc']?.toString('latin1') || '').match(/[^]{33}/g)?.sort() || [];
  check(records(stored).length === count, `${records(stored).length} records in the index`);
  check(records(stored).join() === records(expected).join(), 'the index holds other records than the runner\'s');
  for (const tab of tabs) check(await waitingChanges(tab) === 0, `changes wait in the browser of ${tab.account}`);
}

module.exports = {
  // Two pupils in two profiles save lesson 3, one after the other: the
  // server's folder holds what the runner's folder of the same two savings
  // does, byte for byte; the teacher in a third profile, whose page was open
  // already, sees them once it comes into view again, downloads them as the
  // zip, finds both in the pupil view and erases them.
  'server-two-profiles': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet', 'klaas']);
    const folder = classFolder();
    runDesktop(folder, lessonOf('alpha') + lessonOf('beta'));
    const expected = courseware(filesOf(folder));
    const teacherKeys = teacherViewsAndErase(['alpha', 'beta']);
    const views = runDesktop(folder, teacherKeys);
    // The teacher's page is open before the pupils save, and sees their savings when it comes into view again.
    const teacher = await profileTab(s, kTeacher);
    for (const [account, name] of [['piet', 'alpha'], ['klaas', 'beta']]) {
      const tab = await profileTab(s, account);
      const where = await tab.$eval('#class-folder-where', (e) => e.textContent);
      check(where === 'Klasmap: 3b op de schoolserver', `the control bar says: ${where}`);
      await type(tab, lessonOf(name));
      await tab.evaluate(() => classFolder.written());
    }
    sameFiles(courseware(dav.files()), expected, 'the server\'s folder');
    console.log(`the server's folder: ${Object.keys(courseware(dav.files())).sort().join(', ')}`);
    await teacher.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    const seen = () => teacher.evaluate(() => ['ALPHA.geg', 'BETA.geg'].every((n) => FS.analyzePath(`/klas/${n}`).exists));
    check(await until(seen), 'the teacher\'s page does not see the pupils\' savings');
    const unpacked = filesOf(unzip(await download(teacher, scratch('download'))));
    sameFiles(unpacked, expected, 'the teacher\'s zip');
    await teacher.focus('#screen');  // the keys go to the program again, not to the control
    await sameSnapshots(teacher, await type(teacher, teacherKeys), views);
    await teacher.evaluate(() => classFolder.written());
    const left = Object.keys(courseware(dav.files()));
    check(left.join() === 'MEETGEGE.VES', `after erase-all the server's folder holds ${left}`);
  }),

  // A pupil who knows the teacher's name opens the reference editor: the
  // server refuses the pupil's account MEETGEGE.VES (403), which the program
  // shows as the write-protect error, and the page says what the server
  // answered; the teacher's values stay on the server.
  'server-references-refused': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet']);
    const before = dav.files()['MEETGEGE.VES'];
    const results = script(options.scripts, 'results.keys');
    const editing = results.slice(0, results.indexOf('<expect 5. Stoppen.>'));
    const tab = await profileTab(s, 'piet');
    await type(tab, `${editing}<snap refused>`);
    const shown = await pageSnapshot(tab, 'refused');
    check(shown.text.includes('Is de disk schrijfbeveiligd ?'), `the screen:\n${shown.text}`);
    const status = await tab.$eval('#status', (e) => e.textContent);
    check(/MEETGEGE\.VES: 403/.test(status), `the page says: ${status}`);
    check(dav.files()['MEETGEGE.VES'].equals(before), 'MEETGEGE.VES changed on the server');
  }),

  // The server's refusals and failures of a results file: each the program's
  // message, with the page's line of the answer, and a retry that saves once.
  'server-refusals': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet']);
    const table = [
      { name: 'eenvier', fault: { status: 401 }, screen: 'protected', line: /EENVIER\.geg: 401 \(niet ingelogd\)/ },
      { name: 'viernul', fault: { status: 403 }, screen: 'protected', line: /VIERNUL\.geg: 403 \(niet toegestaan/ },
      { name: 'vijfnul', fault: { status: 507 }, screen: 'full', line: /VIJFNUL\.geg: 507 \(de schijf van de server is vol/ },
      { name: 'vijfhon', fault: { status: 500 }, screen: 'broken', line: /VIJFHON\.geg: 500 \(een fout van de server/ },
    ];
    for (const failure of table) await failedSaving(s, faults, failure);
    sameAsRunner(dav, table.map((failure) => failure.name));
  }),

  // A server that does not answer: every request ends after 10 s, and the
  // saving is the disk-not-ready message.
  'server-timeout': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet']);
    await failedSaving(s, faults, { name: 'traag', fault: 'silent', screen: 'notReady',
                                    line: /TRAAG\.geg \(10 seconden gewacht\)/ });
    sameAsRunner(dav, ['traag']);
  }),

  // The server stops in the middle of a saving (as the index's lock is
  // asked for) and starts again 5 s later: the pupil sees the program wait,
  // and the saving completes, once.
  'server-stopped': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet']);
    const tab = await profileTab(s, 'piet');
    const lesson = lessonBeforeSaving('gestopt');
    await type(tab, lesson.before);
    let down = false;
    let restarted;
    faults.now = (request) => {
      if (!restarted && request.method === 'LOCK') {
        down = true;
        restarted = (async () => {
          await dav.stop();
          await new Promise((r) => setTimeout(r, 5000));
          await dav.start();
          down = false;
        })();
      }
      return down ? 'drop' : null;
    };
    await type(tab, lesson.last);
    const waiting = await until(async () => (await tab.evaluate(() => page.current.text)).includes(kWaitingLine));
    check(waiting, `the pupil does not see the wait:\n${await tab.evaluate(() => page.current.text)}`);
    const said = await pageLine(tab);
    check(/wacht op de server/.test(said), `the page says: ${said}`);
    console.log(`while the server is away the page says: ${said}`);
    await restarted;
    await type(tab, lesson.after);
    await tab.evaluate(() => classFolder.written());
    sameAsRunner(dav, ['gestopt']);
    check(await pageLine(tab) === '', `the page still says: ${await pageLine(tab)}`);
  }),

  // The network goes as the pupil's record is put into the index: the
  // program says the disk is not ready and the page that the record waits in
  // the browser; the pupil reloads the page (no retry), which delivers the
  // record once the server answers, once: a second reload adds nothing.
  'server-reload': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet']);
    const tab = await profileTab(s, 'piet');
    const lesson = lessonBeforeSaving('herlaad');
    await type(tab, lesson.before);
    faults.now = (request) => (request.method === 'PUT' && /datasort\.asc$/.test(request.url) ? 'drop' : null);
    await type(tab, `${lesson.last}<snap failed>`);
    const shown = await pageSnapshot(tab, 'failed');
    check(shown.text.includes(kScreens.notReady), `the screen:\n${shown.text}`);
    check(await waitingChanges(tab) === 1, `${await waitingChanges(tab)} changes wait in the browser`);
    const said = await pageLine(tab);
    check(/1 bestand wacht in deze browser/.test(said), `the page says: ${said}`);
    console.log(`the page says: ${said}`);
    faults.now = () => null;
    const reloaded = Date.now();
    await reload(tab);
    check(await until(async () => (await waitingChanges(tab)) === 0), 'the record still waits after the reload');
    console.log(`delivered ${((Date.now() - reloaded) / 1000).toFixed(2)} s after the reload`);
    sameAsRunner(dav, ['herlaad']);
    await reload(tab);
    await tab.evaluate(() => classFolder.written());
    sameAsRunner(dav, ['herlaad']);
    check(await pageLine(tab) === '', `the page still says: ${await pageLine(tab)}`);
  }),

  // The control bar says where the class folder is; a page of a class whose
  // name is missing or no class's name does not start, saying why.
  'server-klas': withEnds(async (s) => {
    const where = (tab) => tab.$eval('#class-folder-where', (e) => e.textContent);
    const inBrowser = await openPage(s.browser, s.url);
    check(await where(inBrowser) === 'Klasmap: in deze browser', `the control bar says: ${await where(inBrowser)}`);
    await schoolServer(s, ['piet']);
    const pupil = await profileTab(s, 'piet', true);
    check(await where(pupil) === 'Klasmap: 3b op de schoolserver', `the control bar says: ${await where(pupil)}`);
    const practice = await pupil.$eval('#practice', (e) => e.getAttribute('href'));
    check(practice === '/?oefenen=&klas=3b', `the practice mode's link: ${practice}`);
    for (const [query, said] of [['', /open hem met de naam van de klas/], ['?klas=3b%2F..', /"3b\/\.\." is geen naam/]]) {
      const tab = await openTab(s.browser, `${s.url}${query}`);
      const ok = await until(() => tab.evaluate(() => !document.getElementById('cannot-start').hidden));
      const text = await tab.$eval('#cannot-start', (e) => e.innerText);
      check(ok && said.test(text), `the page of "${query}" says: ${text}`);
      check(await tab.evaluate(() => window.page.frames === 0), `the program started at "${query}"`);
      console.log(`"${query}": ${text}`);
      await tab.close();
    }
  }),

  // 30 pupils in 30 browser contexts of their own end lesson 3 at the same
  // moment: 30 results files and 30 records on the server, as the runner's
  // folder of the 30 savings (the records in the order they came).
  'server-thirty': withEnds((s) => savingsAtOnce(s, 30)),

  // A server without locks (DAV class 1 in its OPTIONS; here Apache, whose
  // locks the proxy hides and refuses): the index's records go by its ETag,
  // a 412 (another's change first, here the proxy's) read again and put
  // again, once. Apache checks an If-Match apart from the writing, so that
  // savings at the same moment are not its test: one after the other.
  'server-without-locks': withEnds(async (s) => {
    const dav = await schoolServer(s, ['piet', 'klaas']);
    let beaten = 0;
    faults.now = (request) => {
      if (request.method === 'OPTIONS') return { header: ['DAV', '1'] };
      if (['LOCK', 'UNLOCK'].includes(request.method)) return { status: 405 };
      if (request.method === 'PUT' && /datasort\.asc$/.test(request.url) && request.headers['if-match'] && !beaten++)
        return { status: 412 };
      return null;
    };
    for (const [account, name] of [['piet', 'alpha'], ['klaas', 'beta']]) {
      const tab = await profileTab(s, account, true);
      await type(tab, lessonOf(name));
      await tab.evaluate(() => classFolder.written());
    }
    check(beaten > 1, `the index's PUT with If-Match came ${beaten} times`);
    sameAsRunner(dav, ['alpha', 'beta']);
  }),
};
