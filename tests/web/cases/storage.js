// The class folder shared by the tabs of one browser profile: pupils saving
// in several tabs, in either order and all at once, keep every record and
// file, a zip loaded in one tab is what the others then have, and each tab
// sees what the others saved without a reload. And the page's word where
// the browser does not promise to keep the folder.
'use strict';
const { options, check, scratch, onEngines, onEveryEngine } = require('../test_context');
const { classFolder, runDesktop, lessonOf, zipOf, filesOf, script, webScripts } = require('../desktop_side');
const { launch, openPage, openTab, programIdle, type, sameSnapshots, pageSnapshot } = require('../page_driver');

// The teacher's pupil view of `name`, as pupil_view.keys has it for JANSEN.
function pupilView(name) {
  return script(webScripts, 'pupil_view.keys').replace(/\njansen</, `\n${name}<`).replace(/JANSEN>/, `${name.toUpperCase()}>`);
}

// The courseware's files as a tab has them: `stored` as the store holds
// them now, else the tab's own copy, each name → its bytes as hex.
function folderOf(tab, stored) {
  return tab.evaluate(async (fromStore) => {
    const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
    const files = {};
    if (fromStore) {
      for (const [name, bytes] of Object.entries(await storedFiles())) files[name] = hex(bytes);
    } else {
      for (const name of FS.readdir('/klas'))
        if (isCoursewareFile(name)) files[name] = hex(FS.readFile(`/klas/${name}`));
    }
    return files;
  }, stored);
}

function hexFilesOf(folder) {
  return Object.fromEntries(Object.entries(filesOf(folder)).map(([name, bytes]) => [name, bytes.toString('hex')]));
}

function sameFolder(shown, expected, what) {
  const names = (files) => Object.keys(files).sort().join(', ');
  if (!check(names(shown) === names(expected), `${what} holds ${names(shown)}, the runner's folder ${names(expected)}`))
    return;
  for (const name of Object.keys(expected))
    check(shown[name] === expected[name], `${what}: ${name} differs from the runner's`);
}

// Until `tab`'s own copy of the class folder is `expected` (told by the
// tab that changed it), or the deadline.
async function untilCopyIs(tab, expected, what) {
  const deadline = Date.now() + 20000;
  let shown;
  for (;;) {
    shown = await folderOf(tab, false);
    if (JSON.stringify(Object.entries(shown).sort()) === JSON.stringify(Object.entries(expected).sort())) break;
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  sameFolder(shown, expected, what);
}

// Two pupils save lesson 3 in two tabs, one after the other: the store and
// both tabs (without a reload) hold both, as the runner's folder of the
// same two savings does, and the first tab's teacher view finds the second pupil.
async function twoPupils(s, order) {
  const folder = classFolder();
  runDesktop(folder, lessonOf(order[0].name) + lessonOf(order[1].name));
  const expected = hexFilesOf(folder);
  const snaps = runDesktop(folder, pupilView(order[1].name));
  const tabs = { A: await openPage(s.browser, s.url), B: await openPage(s.browser, s.url) };
  for (const { tab, name } of order) await type(tabs[tab], lessonOf(name));
  await tabs[order[1].tab].evaluate(() => classFolder.written());
  sameFolder(await folderOf(tabs.A, true), expected, 'the store');
  for (const name of ['A', 'B']) await untilCopyIs(tabs[name], expected, `tab ${name}`);
  const first = tabs[order[0].tab];
  await sameSnapshots(first, await type(first, pupilView(order[1].name)), snaps);
  for (const tab of Object.values(tabs)) await tab.close();
}

// A whole lesson 3 from the main menu: the keys before the one that ends it
// and saves it, that key, and the keys after it back to the main menu.
function lessonBeforeSaving(name) {
  const keys = lessonOf(name);
  const at = keys.lastIndexOf('<space>');
  const end = at + '<space>'.length;
  return { before: keys.slice(0, at), last: keys.slice(at, end), after: keys.slice(end) };
}

module.exports = {
  'two-tabs': onEveryEngine(async (s) => {
    await twoPupils(s, [{ tab: 'A', name: 'alpha' }, { tab: 'B', name: 'beta' }]);
    // The other order in a profile of its own: the tab opened later saves first.
    await s.browser.close();
    s.browser = await launch(scratch('profile'));
    await twoPupils(s, [{ tab: 'B', name: 'alpha' }, { tab: 'A', name: 'beta' }]);
  }),

  // A zip loaded in one tab while another is open: the other tab has the
  // zip's files at once, and its next saving keeps them.
  'two-tabs-zip': onEveryEngine(async (s) => {
    const zipped = classFolder();
    runDesktop(zipped, script(options.scripts, 'results.keys'));
    const zip = zipOf(zipped);
    const loaded = hexFilesOf(zipped);
    runDesktop(zipped, lessonOf('beta'));
    const expected = hexFilesOf(zipped);
    const snaps = runDesktop(zipped, pupilView('jansen'));
    const loading = await openPage(s.browser, s.url);
    const other = await openPage(s.browser, s.url);
    loading.on('dialog', (dialog) => dialog.accept());
    const reloaded = loading.waitForNavigation();
    await (await loading.$('#load-folder')).uploadFile(zip);
    await reloaded;
    await untilCopyIs(other, loaded, 'the other tab after the zip');
    await type(other, lessonOf('beta'));
    await other.evaluate(() => classFolder.written());
    sameFolder(await folderOf(other, true), expected, 'the store');
    await loading.waitForFunction(() => window.page && window.page.frames > 0);
    await untilCopyIs(loading, expected, 'the loading tab');
    await sameSnapshots(other, await type(other, pupilView('jansen')), snaps);
  }),

  // 30 tabs of one profile end lesson 3 at the same moment: 30 results
  // files and 30 records, as the runner's folder of the 30 savings. Two of
  // the names share their first eight letters, so that two tabs ask for
  // the same new file name at once and one of them gets the numbered one.
  'thirty-tabs': async (s) => {
    const letters = 'abcdefghijklmnopqrstuvwxyz';
    const names = Array.from({ length: 28 }, (_, k) => `kind${letters[k % 26]}${letters[Math.floor(k / 26)]}`);
    names.push('zelfdenaama', 'zelfdenaamb');
    await s.browser.close();
    s.browser = await launch(scratch('profile'), ['--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows']);
    const tabs = [];
    for (const name of names) tabs.push(await openPage(s.browser, s.url));
    const started = Date.now();
    await Promise.all(tabs.map((tab, k) => type(tab, lessonBeforeSaving(names[k]).before)));
    console.log(`30 tabs at the last key after ${((Date.now() - started) / 1000).toFixed(1)} s`);
    await Promise.all(tabs.map((tab) => programIdle(tab)));
    const saving = Date.now();
    await Promise.all(tabs.map((tab, k) => type(tab, lessonBeforeSaving(names[k]).last)));
    // Each tab's saving ends once its record is in: the others wait their turn for the index.
    const deadline = Date.now() + 60000;
    const recordsIn = () => tabs[0].evaluate(async () => {
      const index = (await storedFiles())['datasort.asc'];
      return index ? index.filter((byte, k) => k % 33 === 0 && byte === 42).length : 0;
    });
    while ((await recordsIn()) < 30 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    await Promise.all(tabs.map((tab) => tab.evaluate(() => classFolder.written())));
    console.log(`30 savings at once took ${((Date.now() - saving) / 1000).toFixed(2)} s`);
    // The runner's folder of the same savings one after the other: the same
    // files and records, in the order the tabs happened to save.
    const folder = classFolder();
    runDesktop(folder, names.map(lessonOf).join(''));
    const expected = hexFilesOf(folder);
    const stored = await folderOf(tabs[0], true);
    const results = (files) => Object.keys(files).filter((name) => /\.geg$/i.test(name));
    check(results(stored).length === 30, `${results(stored).length} results files: ${results(stored)}`);
    check(results(stored).sort().join() === results(expected).sort().join(),
      `the results files ${results(stored).sort()}, the runner's ${results(expected).sort()}`);
    const contents = (files) => results(files).map((name) => files[name]).sort().join();
    check(contents(stored) === contents(expected), 'the results files hold other lines than the runner\'s');
    const records = (files) => (files['datasort.asc'] || '').match(/.{66}/g)?.sort() || [];
    check(records(stored).length === 30, `${records(stored).length} records in the index`);
    check(records(stored).join() === records(expected).join(), 'the index holds other records than the runner\'s');
    await untilCopyIs(tabs[29], stored, 'the last tab');
  },

  // Another tab holding the class folder: a saving waits for it, and saves
  // once it is free; held longer than a change waits (10 s), the saving is
  // the disk-not-ready error, whose retry saves once the folder is free.
  'lock-held': onEveryEngine(async (s) => {
    const folder = classFolder();
    runDesktop(folder, lessonOf('kort') + lessonOf('lang'));
    const expected = hexFilesOf(folder);
    const pupil = await openPage(s.browser, s.url);
    const holder = await openPage(s.browser, s.url);
    await pupil.bringToFront();  // the pupil's tab is the one in view
    const hold = () => holder.evaluate(() => new Promise((held) => {
      navigator.locks.request('velmorante-klasmap', () => new Promise((release) => {
        window.releaseFolder = release;
        held();
      }));
    }));
    const savedOf = (name) => pupil.evaluate(async (file) => file in (await storedFiles()), name);
    const kort = lessonBeforeSaving('kort');
    await type(pupil, kort.before);
    await hold();
    await type(pupil, kort.last);
    await new Promise((r) => setTimeout(r, 2000));
    check(!(await savedOf('KORT.geg')), 'the saving went on while another tab held the folder');
    await holder.evaluate(() => window.releaseFolder());
    const deadline = Date.now() + 20000;
    while (!(await savedOf('KORT.geg')) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
    check(await savedOf('KORT.geg'), 'the saving did not come once the folder was free');
    await type(pupil, kort.after);
    const lang = lessonBeforeSaving('lang');
    await type(pupil, lang.before);
    await hold();
    const started = Date.now();
    await type(pupil, `${lang.last}<snap busy>`);
    const waited = (Date.now() - started) / 1000;
    const busy = await pageSnapshot(pupil, 'busy');
    check(busy.text.includes('Plaats de werkschijf in drive A of sluit de disk ! !'), `the screen:\n${busy.text}`);
    check(waited >= 9.5 && waited < 30, `the saving waited ${waited.toFixed(1)} s for the folder`);
    await holder.evaluate(() => window.releaseFolder());
    await type(pupil, '<space>');
    await programIdle(pupil);
    await pupil.evaluate(() => classFolder.written());
    const until = Date.now() + 20000;
    while (!(await savedOf('LANG.geg')) && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
    await new Promise((r) => setTimeout(r, 500));
    await pupil.evaluate(() => classFolder.written());
    sameFolder(await folderOf(pupil, true), expected, 'the store');
    console.log(`a saving waited ${waited.toFixed(1)} s for a folder held by another tab, then retried`);
  }),

  // Where the browser does not promise to keep the folder (here a private
  // window, and an ordinary profile that was not granted it) the page says
  // so, once; where it does, nothing.
  'storage-notice': async (s) => {
    const notice = (tab) => tab.evaluate(() => {
      const element = document.getElementById('storage-notice');
      return element.hidden ? '' : element.textContent;
    });
    const privateWindow = await s.browser.createBrowserContext();
    let tab = await openPage(privateWindow, s.url);
    await tab.waitForFunction(() => !document.getElementById('storage-notice').hidden);
    const said = await notice(tab);
    check(/privévenster/.test(said) && /Klasmap downloaden/.test(said), `the private window says: ${said}`);
    await tab.reload();
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    await tab.evaluate(() => classFolder.written());
    check(await notice(tab) === '', 'the notice came again after a reload');
    await privateWindow.close();
    await s.browser.defaultBrowserContext().overridePermissions(s.url, ['persistent-storage']);
    tab = await openPage(s.browser, s.url);
    await tab.evaluate(async () => { await navigator.storage.persisted(); });
    check(await tab.evaluate(() => navigator.storage.persisted()), 'persistence was not granted');
    check(await notice(tab) === '', `a kept store is told: ${await notice(tab)}`);
  },

  // The notice is there at the program's first frame, also where the
  // browser answers late or never (a prompt): the picture a finger is about
  // to tap does not move under it afterwards.
  'storage-notice-first': onEngines(['firefox'], async (s) => {
    for (const [answer, after] of [['late', 800], ['never', null]]) {
      const context = await s.browser.createBrowserContext();
      const tab = await openTab(context, s.url, (t) => t.evaluateOnNewDocument((ms) => {
        window.pictureAtFirstFrame = null;
        navigator.storage.persisted = async () => false;
        navigator.storage.persist = () => new Promise((resolve) => { if (ms !== null) setTimeout(() => resolve(false), ms); });
        const watch = () => {
          if (window.page && window.page.frames > 0) {
            const box = document.getElementById('screen').getBoundingClientRect();
            window.pictureAtFirstFrame = { top: box.top, left: box.left, shown: !document.getElementById('storage-notice').hidden };
          } else {
            requestAnimationFrame(watch);
          }
        };
        requestAnimationFrame(watch);
      }, after));
      await tab.waitForFunction(() => window.pictureAtFirstFrame !== null);
      const first = await tab.evaluate(() => window.pictureAtFirstFrame);
      // The notice once it is there: at the first frame, or at the browser's late answer.
      await tab.waitForFunction(() => !document.getElementById('storage-notice').hidden, { timeout: 5000 })
        .catch(() => {});
      await programIdle(tab);
      const now = await tab.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { top: box.top, left: box.left };
      });
      check(first.shown, `answered ${answer}: the notice came after the first frame`);
      check(now.top === first.top && now.left === first.left,
        `answered ${answer}: the picture moved from ${JSON.stringify(first)} to ${JSON.stringify(now)}`);
      console.log(`answered ${answer}: the notice ${first.shown ? 'at' : 'after'} the first frame, the picture at ${first.left}, ${first.top}`);
      await context.close();
    }
  }),
};
