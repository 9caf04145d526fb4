// The class folder on the school's WebDAV server (Apache on the README's
// configuration), shared by browsers of separate profiles, each logged in
// with an account of its own: the pupils' savings land in the one folder as
// the desktop's do, the teacher's views in another profile show them,
// erase-all removes them, and the server's refusals are the program's
// errors.
'use strict';
const { options, check, scratch } = require('../test_context');
const { classFolder, runDesktop, lessonOf, filesOf, script, webScripts } = require('../desktop_side');
const { launch, openPage, type, sameSnapshots, pageSnapshot } = require('../page_driver');
const { DavServer, proxyTo, kTeacher, kUrlPath, password } = require('../dav_server');

const kSkipped = 77;

// The teacher's pupil view of each of `names`, then erase-all, back to the
// main menu: VORK as the name in lesson 3 opens the teacher menu, 3 the
// pupil view of a name, 5 leaves it, 4 and J erase.
function teacherViewsAndErase(names) {
  let keys = '<expect Maak Uw keuze !>3vork<enter>J';
  for (const name of names) keys += `<expect 3. Bekijken leerlinggegevens.>3${name}<enter><snap view-${name}>5`;
  return `${keys}<expect 4. Wissen leerlinggegevens.>4<expect WEET U ZEKER DAT U DOORGAAT>J` +
    '<expect DE LEERLINGGEGEVENS ZIJN NU GEWIST.><space><expect 5. Stoppen.>5<expect Maak Uw keuze !>';
}

// The server with the teacher's and these pupils' accounts, its class folder
// holding the reference values as a teacher puts them there, at the page's
// address; the page's settings name it relative to the page, with {klas}.
async function schoolServer(s, pupils, fault) {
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

// The page in a browser profile of its own, logged in on the server as `account`.
async function profileTab(s, account) {
  const browser = await launch(scratch('profile'));
  s.browsers.push(browser);
  const tab = await openPage(browser, s.pageUrl,
    (t) => t.authenticate({ username: account, password: password(account) }));
  tab.account = account;
  s.tabs.push(tab);
  return tab;
}

// A case that has its server and browsers ended however it ends.
function withServer(run) {
  return async (s) => {
    try {
      await run(s);
    } finally {
      for (const end of (s.ends || []).reverse()) await end();
    }
  };
}

const courseware = (files) => Object.fromEntries(Object.entries(files)
  .filter(([name]) => /^(MEETGEGE\.VES|datasort\.asc|.*\.geg)$/i.test(name)));

function sameFiles(shown, expected, what) {
  const names = (files) => Object.keys(files).sort().join(', ');
  if (!check(names(shown) === names(expected), `${what} holds ${names(shown)}, the runner's folder ${names(expected)}`))
    return;
  for (const name of Object.keys(expected))
    check(shown[name].equals(expected[name]), `${what}: ${name} differs from the runner's`);
}

module.exports = {
  // Two pupils in two profiles save lesson 3, one after the other: the
  // server's folder holds what the runner's folder of the same two savings
  // does, byte for byte; the teacher in a third profile finds both in the
  // pupil view and erases them.
  'server-two-profiles': withServer(async (s) => {
    const dav = await schoolServer(s, ['piet', 'klaas']);
    const folder = classFolder();
    runDesktop(folder, lessonOf('alpha') + lessonOf('beta'));
    const expected = courseware(filesOf(folder));
    const teacherKeys = teacherViewsAndErase(['alpha', 'beta']);
    const views = runDesktop(folder, teacherKeys);
    for (const [account, name] of [['piet', 'alpha'], ['klaas', 'beta']]) {
      const tab = await profileTab(s, account);
      const where = await tab.$eval('#class-folder-where', (e) => e.textContent);
      check(where === 'Klasmap: 3b op de schoolserver', `the control bar says: ${where}`);
      await type(tab, lessonOf(name));
      await tab.evaluate(() => classFolder.written());
    }
    sameFiles(courseware(dav.files()), expected, 'the server\'s folder');
    console.log(`the server's folder: ${Object.keys(courseware(dav.files())).sort().join(', ')}`);
    const teacher = await profileTab(s, kTeacher);
    await sameSnapshots(teacher, await type(teacher, teacherKeys), views);
    await teacher.evaluate(() => classFolder.written());
    const left = Object.keys(courseware(dav.files()));
    check(left.join() === 'MEETGEGE.VES', `after erase-all the server's folder holds ${left}`);
  }),

  // A pupil who knows the teacher's name opens the reference editor: the
  // server refuses the pupil's account MEETGEGE.VES (403), which the program
  // shows as the write-protect error, and the page says what the server
  // answered; the teacher's values stay on the server.
  'server-references-refused': withServer(async (s) => {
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
};
