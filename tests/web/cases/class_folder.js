// The class folder in the browser: kept across a restart, downloaded and
// loaded as a zip, and the store's refusals as the program's disk errors.
'use strict';
const fs = require('fs');
const path = require('path');
const { options, check, scratch, onEngines, onEveryEngine } = require('../test_context');
const {
  script, classFolder, runDesktop, wholeLesson, lessonOf, zipWithOneDeflated, zipOf, filesOf, unzip, webScripts,
} = require('../desktop_side');
const { openPage, reload, type, pageSnapshot, sameSnapshots, download } = require('../page_driver');

module.exports = {
  // The saved results survive closing the browser and starting it again on
  // its profile (results-kept), and a reload of the page (reload-kept): the
  // teacher's pupil view finds the pupil. WebKitWebDriver's sessions keep
  // nothing after they end, so results-kept is not one of WebKit's cases.
  ...Object.fromEntries(Object.entries({
    'results-kept': [['firefox'], async (s) => {
      await s.restart();
      return openPage(s.browser, s.url);
    }],
    'reload-kept': [['firefox', 'webkit'], async (s, tab) => {
      await reload(tab);
      return tab;
    }],
  }).map(([name, [engines, across]]) => [name, onEngines(engines, async (s) => {
    const folder = classFolder();
    runDesktop(folder, script(options.scripts, 'results.keys'));
    const snaps = runDesktop(folder, script(webScripts, 'pupil_view.keys'));
    let tab = await openPage(s.browser, s.url);
    await type(tab, script(options.scripts, 'results.keys'));
    await tab.evaluate(() => classFolder.written());
    tab = await across(s, tab);
    await sameSnapshots(tab, await type(tab, script(webScripts, 'pupil_view.keys')), snaps);
  })])),

  // The class folder's zip holds the desktop runner's files, byte for byte, and nothing else.
  // Two pupils, one of them with a name character that a results file's name
  // keeps ("_"): the zip holds every file the runner's folder does.
  zip: onEveryEngine(async (s) => {
    const folder = classFolder();
    const keys = script(options.scripts, 'results.keys').replace(/4\s*$/, `${lessonOf('van_dam')}4`);
    runDesktop(folder, keys);
    const tab = await openPage(s.browser, s.url);
    await type(tab, keys);
    const unpacked = unzip(await download(tab, scratch('download')));
    const expected = filesOf(folder);
    check('VAN_DAM.geg' in expected, `the runner's folder holds ${Object.keys(expected)}`);
    check(JSON.stringify(fs.readdirSync(unpacked).sort()) === JSON.stringify(Object.keys(expected).sort()),
      `the zip holds ${fs.readdirSync(unpacked)}, the runner's folder ${Object.keys(expected)}`);
    for (const [name, bytes] of Object.entries(expected)) {
      const file = path.join(unpacked, name);
      check(fs.existsSync(file) && fs.readFileSync(file).equals(bytes), `${name} differs from the runner's`);
    }
    console.log(`zip: ${Object.keys(expected).join(', ')}`);
  }),

  // A loaded zip replaces the browser's class folder after the confirmation.
  'zip-load': onEveryEngine(async (s) => {
    const folder = classFolder();
    runDesktop(folder, script(options.scripts, 'results.keys'));
    const snaps = runDesktop(folder, script(webScripts, 'pupil_view.keys'));
    const zip = zipOf(folder);
    let tab = await openPage(s.browser, s.url);
    const confirmations = [];
    tab.on('dialog', (dialog) => { confirmations.push(dialog.message()); dialog.accept(); });
    const input = await tab.$('#load-folder');
    const reloaded = tab.waitForNavigation();
    await input.uploadFile(zip);
    await reloaded;
    check(confirmations.length === 1 && /vervangen/.test(confirmations[0]), `confirmations: ${confirmations}`);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    await sameSnapshots(tab, await type(tab, script(webScripts, 'pupil_view.keys')), snaps);
  }),

  // A zip that the store has no room for leaves the browser's class folder as
  // it was, here reference values of the teacher's own, and the page says so.
  // The full store is IndexedDB's answer to it: a write-back that stores a
  // file aborts once all its requests are made, which takes back all it did.
  'zip-load-full': onEveryEngine(async (s) => {
    const results = script(options.scripts, 'results.keys');
    const ownValues = results.slice(0, results.indexOf('\n3jansen'));
    const other = classFolder();
    runDesktop(other, lessonOf('van_dam'));
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        const transaction = this.transaction;
        if (window.storeFull) Promise.resolve().then(() => { try { transaction.abort(); } catch (e) { /* once */ } });
        return request;
      };
    }));
    await type(tab, ownValues);
    await tab.evaluate(() => classFolder.written());
    const folder = () => tab.evaluate(() => FS.readdir('/klas').filter((n) => !n.startsWith('.'))
      .map((n) => `${n}: ${Array.from(FS.readFile(`/klas/${n}`)).join(' ')}`).sort());
    const before = await folder();
    await tab.evaluate(() => { window.storeFull = true; });
    tab.on('dialog', (dialog) => dialog.accept());
    const reloaded = tab.waitForNavigation();
    await (await tab.$('#load-folder')).uploadFile(zipOf(other));
    await reloaded;
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    const status = await tab.evaluate(() => document.getElementById('status').textContent);
    check(/niet geladen/.test(status), `the page says: ${status}`);
    const after = await folder();
    check(JSON.stringify(after) === JSON.stringify(before), `the class folder was\n${before}\nand is\n${after}`);
  }),

  // A small zip that unpacks to 64 MB is refused with no more unpacked than
  // the size it gives (the page counts what its decompression hands over).
  'zip-bomb': onEveryEngine(async (s) => {
    const zip = path.join(scratch('bomb'), 'klas.zip');
    fs.writeFileSync(zip, zipWithOneDeflated('JAN.geg', Buffer.alloc(64 << 20), 100));
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      const Native = DecompressionStream;
      window.inflated = 0;
      window.DecompressionStream = class {
        constructor(format) {
          const inner = new Native(format);
          this.writable = inner.writable;
          this.readable = inner.readable.pipeThrough(new TransformStream({
            transform(chunk, out) { window.inflated += chunk.length; out.enqueue(chunk); },
          }));
        }
      };
    }));
    await (await tab.$('#load-folder')).uploadFile(zip);
    await tab.waitForFunction(() => /te groot/.test(document.getElementById('status').textContent));
    const inflated = await tab.evaluate(() => window.inflated);
    console.log(`zip-bomb: ${inflated} bytes unpacked`);
    check(inflated < (1 << 20), `${inflated} bytes unpacked`);
  }),

  // The pupil's line in the index is written with fdatasync, which waits for
  // the store as fsync does: a store that refuses it is the program's I/O
  // error, as a disk's would be, and not a lesson saved without its line.
  'index-refused': onEveryEngine(async (s) => {
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key, ...rest) {
        const request = put.call(this, value, key, ...rest);
        const transaction = this.transaction;
        if (/datasort\.asc$/i.test(String(key)))
          Promise.resolve().then(() => { try { transaction.abort(); } catch (e) { /* once */ } });
        return request;
      };
    }));
    await type(tab, `${wholeLesson()}<snap refused>`);
    const shown = await pageSnapshot(tab, 'refused');
    check(shown.text.includes('Is de diskette kapot o.i.d. Plaats een reserve.'), `the screen:\n${shown.text}`);
  }),

  // A full store is the disk-full error, a refused one the write-protect error. The full
  // store is chromium's only: its DevTools protocol sets the quota.
  'disk-full': async (s) => {
    const tab = await openPage(s.browser, s.url, async (t) => {
      const session = await t.createCDPSession();
      await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(s.url).origin, quotaSize: 300 });
    });
    // The space bar repeats the saving, which meets the full store again.
    await type(tab, `${wholeLesson()}<snap full><space><snap again>`);
    for (const name of ['full', 'again']) {
      const shown = await pageSnapshot(tab, name);
      check(shown.text.includes('De disk is vol ! ! !'), `the screen ${name}:\n${shown.text}`);
    }
  },

  'write-protected': onEveryEngine(async (s) => {
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    }));
    await type(tab, `${wholeLesson()}<snap protected>`);
    const shown = await pageSnapshot(tab, 'protected');
    check(shown.text.includes('Is de disk schrijfbeveiligd ?'), `the screen:\n${shown.text}`);
  }),
};
