// The web page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core against the site served on 127.0.0.1. Each case runs the
// headless runner's key scripts in the page and holds what the page shows,
// keeps and prints against what the desktop program's runner makes of the
// same keys.
//   node browser_test.js --site=DIR --program=VELMORANTE --class-files=DIR --scripts=DIR CASE
//   node browser_test.js --list     (the cases' names)
//   node browser_test.js ... --picture=FILE picture   (the README's picture of the page)
// Exits 77 (skipped) with a line saying why when chromium cannot start.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const puppeteer = require(path.join(__dirname, '../../web-packages/node_modules/puppeteer-core'));
const { parseKeyScript } = require('./key_script');
const { readPng } = require('./png');
const { serveSite } = require('./site_server');

const kSkipped = 77;
const kTick = 1e3 / 18.2;  // the PC's clock tick, which <wait N> counts
const kTimeout = 60000;

const options = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith('--'))
  .map((a) => a.slice(2).split('=')));
const caseName = process.argv.slice(2).find((a) => !a.startsWith('--'));
const webScripts = path.join(__dirname, 'scripts');

function scratch(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `velmorante-web-${name}-`));
}

function script(folder, name) {
  return fs.readFileSync(path.join(folder, name), 'utf8');
}

// A class folder as `make run` prepares one, with `settings` as its settings file.
function classFolder(settings) {
  const folder = scratch('class');
  for (const name of fs.readdirSync(options['class-files']))
    fs.copyFileSync(path.join(options['class-files'], name), path.join(folder, name));
  if (settings) fs.writeFileSync(path.join(folder, 'velmorante.ini'), settings, { mode: 0o644 });
  return folder;
}

// The desktop program's runner on `keys` in `folder`, with the options
// `extra` besides: its snapshots' folder.
function runDesktop(folder, keys, extra = []) {
  const work = scratch('runner');
  fs.writeFileSync(path.join(work, 'script.keys'), keys);
  const run = spawnSync(options.program, [...extra, '--headless', '--keys', path.join(work, 'script.keys'),
    '--snapshots', path.join(work, 'snaps')], { cwd: folder, env: { ...process.env, LANGUAGE: 'nl', LANG: 'C.UTF-8' },
    encoding: 'utf8', timeout: kTimeout });
  if (run.status !== 0) throw new Error(`the runner failed (${run.status}): ${run.stderr}`);
  return path.join(work, 'snaps');
}

// A value made with the desktop program's own command (--set-teacher-code).
function settingsWithTeacherCode(code) {
  const folder = scratch('settings');
  const run = spawnSync(options.program, ['--set-teacher-code'], { cwd: folder, input: `${code}\n${code}\n`,
    encoding: 'utf8', timeout: kTimeout });
  if (run.status !== 0) throw new Error(`--set-teacher-code failed: ${run.stderr}`);
  return fs.readFileSync(path.join(folder, 'velmorante.ini'), 'utf8');
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.VM_CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--no-first-run', '--disable-gpu'], timeout: kTimeout,
  });
}

// The page, once it shows the program's first frame. `before` runs before the page's own scripts.
async function openPage(browser, url, before) {
  const tab = await browser.newPage();
  tab.setDefaultTimeout(kTimeout);
  tab.errors = [];
  tab.on('pageerror', (error) => tab.errors.push(error.message));
  await tab.setViewport({ width: 1024, height: 800 });
  // The print dialog is noted, not opened.
  await tab.evaluateOnNewDocument(() => {
    window.printDialogs = 0;
    window.print = () => { window.printDialogs++; };
  });
  if (before) await before(tab);
  await tab.goto(url);
  await tab.waitForFunction(() => window.page && window.page.frames > 0);
  return tab;
}

// Types the script's keys and moves its mouse as a pupil would, each when
// the program waits for it. A snapshot goes into the page's queue with the
// key or mouse event before it, so that the program takes it when it next
// looks for input, as the runner does.
async function type(tab, keys) {
  const snaps = [];
  const items = parseKeyScript(keys);
  for (let i = 0; i < items.length; ++i) {
    const item = items[i];
    if (item.snap !== undefined) {
      await tab.evaluate((name) => window.page.push('s' + name), item.snap);
      snaps.push(item.snap);
      continue;
    }
    await tab.evaluate(() => window.page.idle());
    if (item.waitTicks !== undefined) {
      await new Promise((r) => setTimeout(r, item.waitTicks * kTick));
      continue;
    }
    for (; i + 1 < items.length && items[i + 1].snap !== undefined; ++i) {
      await tab.evaluate((name) => window.page.snapshotsAfterInput.push(name), items[i + 1].snap);
      snaps.push(items[i + 1].snap);
    }
    if (item.mouse !== undefined) await useMouse(tab, item);
    else await tab.keyboard.press(item.key);
  }
  for (const name of snaps) await tab.waitForFunction((n) => n in window.page.snapshots, {}, name);
  return snaps;
}

// The mouse of the browser at the middle of a pixel of the picture, or its button.
async function useMouse(tab, item) {
  if (item.mouse === 'down') return tab.mouse.down();
  if (item.mouse === 'up') return tab.mouse.up();
  const at = await tab.evaluate(({ x, y }) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const frame = document.getElementById('frame');
    return { x: box.left + (x + 0.5) * box.width / frame.width, y: box.top + (y + 0.5) * box.height / frame.height };
  }, item);
  return tab.mouse.move(at.x, at.y);
}

async function pageSnapshot(tab, name) {
  return tab.evaluate((n) => {
    const { width, height, rgba, text } = window.page.snapshots[n];
    let binary = '';
    for (let i = 0; i < rgba.length; i += 4)
      binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width, height, text, rgb: btoa(binary) };
  }, name);
}

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// Every snapshot of the page against the runner's: the same pixels, the same text.
async function sameSnapshots(tab, names, snaps) {
  for (const name of names) {
    const shown = await pageSnapshot(tab, name);
    const made = readPng(fs.readFileSync(path.join(snaps, `${name}.png`)));
    const rgb = Buffer.from(shown.rgb, 'base64');
    let differing = 0;
    for (let i = 0; i < Math.min(rgb.length, made.rgb.length); i += 3)
      if (rgb[i] !== made.rgb[i] || rgb[i + 1] !== made.rgb[i + 1] || rgb[i + 2] !== made.rgb[i + 2]) ++differing;
    check(shown.width === made.width && shown.height === made.height,
      `${name}: the canvas is ${shown.width}×${shown.height}, the runner's ${made.width}×${made.height}`);
    check(differing === 0, `${name}: ${differing} pixels differ from the runner's`);
    const text = fs.readFileSync(path.join(snaps, `${name}.txt`), 'utf8');
    check(shown.text === text, `${name}: the text differs:\n${shown.text}\nthe runner's:\n${text}`);
    console.log(`${name}: ${shown.width}×${shown.height} pixels, ${differing} differing`);
  }
}

// The keys of the printout script up to its print: a whole lesson 3 with its saving.
function wholeLesson() {
  const keys = script(options.scripts, 'printout.keys');
  return keys.slice(0, keys.lastIndexOf('3<space>'));
}

// A whole lesson 3 from the main menu for the pupil `name`, closed with the
// teacher code.
function lessonOf(name) {
  const verder = '<right><right><right><space>';
  return `3${name}<enter>J${verder.repeat(3)}${`12.50<enter>${verder}`.repeat(30)}4kolba<enter>`;
}

// A zip of one deflated entry that says it holds `claimed` bytes.
function zipWithOneDeflated(name, bytes, claimed) {
  const data = zlib.deflateRawSync(bytes);
  const encoded = Buffer.from(name);
  // The fields the local header (from 4) and the central record (from 6) share.
  const entry = (header, signature, at) => {
    header.writeUInt32LE(signature, 0);
    header.writeUInt16LE(20, at);  // version 2.0: deflated
    header.writeUInt16LE(8, at + 4);
    header.writeUInt32LE(data.length, at + 14);
    header.writeUInt32LE(claimed, at + 18);
    header.writeUInt16LE(encoded.length, at + 22);
    return header;
  };
  const local = entry(Buffer.alloc(30), 0x04034B50, 4);
  const central = entry(Buffer.alloc(46), 0x02014B50, 6);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054B50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(central.length + encoded.length, 12);
  end.writeUInt32LE(local.length + encoded.length + data.length, 16);
  return Buffer.concat([local, encoded, data, central, encoded, end]);
}

// A zip of the class folder's files, as a zip tool makes it.
function zipOf(folder) {
  const zip = path.join(scratch('zip'), 'klas.zip');
  const made = spawnSync('zip', ['-q', '-j', zip, ...Object.keys(filesOf(folder)).map((n) => path.join(folder, n))]);
  if (made.status !== 0) throw new Error('zip failed');
  return zip;
}

function filesOf(folder) {
  const files = {};
  for (const name of fs.readdirSync(folder)) if (/^(MEETGEGE\.VES|datasort\.asc|.*\.geg)$/i.test(name))
    files[name] = fs.readFileSync(path.join(folder, name));
  return files;
}

function unzip(zip) {
  const folder = scratch('unzipped');
  const run = spawnSync('unzip', ['-q', zip, '-d', folder], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`unzip failed: ${run.stderr}`);
  return folder;
}

async function download(tab, folder) {
  const session = await tab.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await tab.click('#download-folder');
  const deadline = Date.now() + kTimeout;
  while (!fs.existsSync(path.join(folder, 'klasmap.zip'))) {
    if (Date.now() > deadline) throw new Error('no klasmap.zip downloaded');
    await new Promise((r) => setTimeout(r, 50));
  }
  return path.join(folder, 'klasmap.zip');
}

// The cases: each with the site's URL, a fresh browser profile and a way to start the browser.
const kCases = {
  ...Object.fromEntries(['menu', 'lesson1', 'lesson2', 'lesson3', 'results'].map((name) => [name, async (s) => {
    const keys = script(options.scripts, `${name}.keys`);
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  }])),

  // The control "Oefenen met de nonius" opens the practice mode's menu as
  // velmorante --oefenen shows it, and then leads back to the lessons.
  practice: async (s) => {
    const keys = '<snap practice-menu>';
    const snaps = runDesktop(classFolder(), keys, ['--oefenen']);
    const tab = await openPage(s.browser, s.url);
    check(await tab.$eval('#practice', (a) => a.textContent) === 'Oefenen met de nonius', 'the control\'s name');
    await Promise.all([tab.waitForNavigation(), tab.click('#practice')]);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    await sameSnapshots(tab, await type(tab, keys), snaps);
    check(await tab.$eval('#practice', (a) => a.textContent) === 'Terug naar de lessen', 'the way back\'s name');
    await Promise.all([tab.waitForNavigation(), tab.click('#practice')]);
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    const menu = script(options.scripts, 'menu.keys');
    await sameSnapshots(tab, await type(tab, menu), runDesktop(classFolder(), menu));
  },

  // The mouse as in the window: lesson 2's arrow follows it, and a click on the box goes on.
  mouse: async (s) => {
    const keys = '2<wait 20><mouse 526 120><snap arrow><click 556 130><snap clicked>';
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  },

  // The keypad's decimal key in a Dutch layout (KeyboardEvent.key ",") types
  // a point, as in the window: lesson 3's first measure typed as 1 5 and
  // that key shows 15. as the runner's snapshot of 15. does.
  keypad: async (s) => {
    const toMeasure = `3jansen<enter>J${'<right><right><right> '.repeat(3)}15`;
    const snaps = runDesktop(classFolder(), `${toMeasure}.<snap keypad>`);
    const tab = await openPage(s.browser, s.url);
    await type(tab, toMeasure);
    await tab.evaluate(() => document.dispatchEvent(
      new KeyboardEvent('keydown', { key: ',', code: 'NumpadDecimal', bubbles: true, cancelable: true })));
    await sameSnapshots(tab, await type(tab, '<snap keypad>'), snaps);
  },

  // The saved results survive closing the browser: the teacher's pupil view finds the pupil.
  'results-kept': async (s) => {
    const folder = classFolder();
    runDesktop(folder, script(options.scripts, 'results.keys'));
    const snaps = runDesktop(folder, script(webScripts, 'pupil_view.keys'));
    let tab = await openPage(s.browser, s.url);
    await type(tab, script(options.scripts, 'results.keys'));
    await tab.evaluate(() => classFolder.written());
    await s.restart();
    tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, script(webScripts, 'pupil_view.keys')), snaps);
  },

  // The class folder's zip holds the desktop runner's files, byte for byte, and nothing else.
  // Two pupils, one of them with a name character that a results file's name
  // keeps ("_"): the zip holds every file the runner's folder does.
  zip: async (s) => {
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
  },

  // A loaded zip replaces the browser's class folder after the confirmation.
  'zip-load': async (s) => {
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
  },

  // A zip that the store has no room for leaves the browser's class folder as
  // it was, here reference values of the teacher's own, and the page says so.
  // The full store is IndexedDB's answer to it: a write-back that stores a
  // file aborts once all its requests are made, which takes back all it did.
  'zip-load-full': async (s) => {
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
  },

  // A small zip that unpacks to 64 MB is refused with no more unpacked than
  // the size it gives (the page counts what its decompression hands over).
  'zip-bomb': async (s) => {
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
    check(inflated < (1 << 20), `${inflated} bytes unpacked`);
  },

  // The pupil's line in the index is written with fdatasync, which waits for
  // the store as fsync does: a store that refuses it is the program's I/O
  // error, as a disk's would be, and not a lesson saved without its line.
  'index-refused': async (s) => {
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
  },

  // A press on the picture gives the keys back to the program after a
  // control of the page had them: the menu's 2 starts lesson 2 as in the runner.
  'focus-back': async (s) => {
    const keys = '2<snap lesson>';
    const snaps = runDesktop(classFolder(), keys);
    const tab = await openPage(s.browser, s.url);
    await type(tab, '<snap start>');
    // The middle of the picture, once the page has laid it out there.
    await tab.waitForFunction(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return box.width > 100 && at && at.id === 'screen';
    });
    const middle = await tab.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await tab.mouse.click(middle.x, middle.y);  // the first press takes the focus; the main menu takes no mouse
    await tab.focus('#download-folder');
    await tab.mouse.click(middle.x, middle.y);
    const focus = await tab.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    check(focus === 'screen', `the keys went to ${focus}`);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  },

  // A settings file beside the page with a hash libsodium cannot read is
  // refused as the desktop program refuses it, not taken and then matched
  // by no code.
  'hash-unreadable': async (s) => {
    const settings = settingsWithTeacherCode('PASSER');
    const damaged = settings.replace(/(teacher_code = \S*)(\S)$/m, (all, head, last) => head + (last === 'y' ? '5' : 'y'));
    check(damaged !== settings, 'the hash was not damaged');
    const desktop = spawnSync(options.program, ['--headless', '--keys', '/dev/null'],
      { cwd: classFolder(damaged), encoding: 'utf8', timeout: kTimeout });
    check(desktop.status === 2 && /teacher_code/.test(desktop.stderr), `the desktop program: ${desktop.stderr}`);
    s.serve['velmorante.ini'] = damaged;
    const tab = await openPage(s.browser, s.url);
    await type(tab, '<snap refused>');
    const shown = await pageSnapshot(tab, 'refused');
    check(shown.text.includes('De instellingen van het lesprogramma zijn niet te gebruiken.'), `the screen:\n${shown.text}`);
  },

  // A printout opens the print page with the printout's text, and its bytes are the desktop's.
  printout: async (s) => {
    const keys = script(options.scripts, 'printout.keys');
    const folder = classFolder('printer = spool:printer\n');
    runDesktop(folder, keys);
    const job = fs.readFileSync(path.join(folder, 'printer', 'job-000001.prn'));
    const tab = await openPage(s.browser, s.url);
    await type(tab, keys.slice(0, keys.lastIndexOf('3<space>') + 1));  // up to the print
    await tab.waitForFunction(() => window.page.printouts.length > 0);
    const shown = await tab.evaluate(() => ({
      bytes: Array.from(window.page.printouts[0].bytes), file: window.page.printouts[0].file,
      sheets: Array.from(document.querySelectorAll('#print-sheets .sheet'), (sheet) => sheet.textContent),
      visible: !document.getElementById('print-view').hidden, dialogs: window.printDialogs,
    }));
    check(Buffer.from(shown.bytes).equals(job), 'the printout\'s bytes differ from the desktop spool\'s job');
    check(shown.visible && shown.dialogs === 1, `print view shown: ${shown.visible}, dialogs: ${shown.dialogs}`);
    const pages = job.toString('latin1').split('\f').filter((page, i, all) => i < all.length - 1 || page.trim());
    check(shown.sheets.length === pages.length, `${shown.sheets.length} sheets for ${pages.length} pages`);
    const firstLines = pages[0].split(/\r?\n/).map((line) => line.replace(/\r/g, '').trimEnd()).filter(Boolean);
    const sheetLines = shown.sheets[0].split('\n').map((line) => line.trimEnd()).filter(Boolean);
    check(JSON.stringify(sheetLines) === JSON.stringify(firstLines), `the first sheet:\n${shown.sheets[0]}`);
    check(/^.*_resultaten_JANSEN\.prn$/.test(shown.file), `the .prn file's name: ${shown.file}`);
    // The view keeps the keys while it stands (the results menu's 1 would show
    // the graph under it), and Escape closes it.
    const pushed = await tab.evaluate(() => {
      window.pushedKeys = [];
      const push = window.page.push;
      window.page.push = (event) => { window.pushedKeys.push(event); push(event); };
      return document.activeElement.id;
    });
    check(pushed === 'print-close', `the print view's focus: ${pushed}`);
    await tab.keyboard.press('1');
    await tab.keyboard.press('Escape');
    const after = await tab.evaluate(() => ({ keys: window.pushedKeys, hidden: document.getElementById('print-view').hidden,
      focus: document.activeElement.id }));
    check(after.keys.length === 0 && after.hidden && after.focus === 'screen', `after 1 and Escape: ${JSON.stringify(after)}`);
    console.log(`printout: ${job.length} bytes, ${shown.sheets.length} sheets, ${shown.file}`);
  },

  // The settings file beside the page: its hashed teacher code ends the lesson, checked by libsodium.
  settings: async (s) => {
    const settings = settingsWithTeacherCode('PASSER');
    check(!/PASSER/.test(settings) && /\$argon2id\$/.test(settings), `the settings file: ${settings}`);
    const keys = `${wholeLesson()}4kolba<enter><snap refused><esc>4passer<enter><snap menu>4`;
    const snaps = runDesktop(classFolder(settings), keys);
    s.serve['velmorante.ini'] = settings;
    const tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, keys), snaps);
  },

  // A full store is the disk-full error, a refused one the write-protect error.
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
  // A settings file beside the page that cannot be used: the teacher reads why, in Dutch.
  'settings-refused': async (s) => {
    s.serve['velmorante.ini'] = 'teacher_code = KOLBA\n';
    const tab = await openPage(s.browser, s.url);
    await type(tab, '<snap refused>');
    const shown = await pageSnapshot(tab, 'refused');
    check(shown.text.includes('De instellingen van het lesprogramma zijn niet te gebruiken.') &&
          shown.text.includes('/etc/velmorante/velmorante.ini'), `the screen:\n${shown.text}`);
  },
  'write-protected': async (s) => {
    const tab = await openPage(s.browser, s.url, (t) => t.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    }));
    await type(tab, `${wholeLesson()}<snap protected>`);
    const shown = await pageSnapshot(tab, 'protected');
    check(shown.text.includes('Is de disk schrijfbeveiligd ?'), `the screen:\n${shown.text}`);
  },

  // Waiting costs the page nothing: the menu shown, the program wakes and
  // draws only for its blinking text, and the main thread stays idle, as
  // the DevTools protocol's performance metrics count; on lesson 2's first
  // screen, which does not blink, it never wakes.
  idle: async (s) => {
    const started = Date.now();
    const tab = await openPage(s.browser, s.url);
    console.log(`start-up to the menu: ${Date.now() - started} ms`);
    const session = await tab.createCDPSession();
    await session.send('Performance.enable');
    const seconds = 5;
    const blinks = Math.ceil(seconds / (16 * 16684e-6)) + 1;
    for (const [screen, keys, mostFrames] of [['the menu', '', blinks], ['lesson 2', '2', 0]]) {
      await type(tab, keys);
      await tab.evaluate(() => window.page.idle());
      await new Promise((r) => setTimeout(r, 500));  // the screen drawn whole
      const measure = async () => ({
        ...Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value])),
        ...(await tab.evaluate(() => ({ frames: window.page.frames, waits: window.page.waits }))),
      });
      const before = await measure();
      await new Promise((r) => setTimeout(r, seconds * 1000));
      const after = await measure();
      const task = (after.TaskDuration - before.TaskDuration) * 1000 / seconds;
      const frames = after.frames - before.frames;
      console.log(`idle on ${screen}: ${task.toFixed(1)} ms of main-thread tasks a second, ` +
        `${((after.ScriptDuration - before.ScriptDuration) * 1000 / seconds).toFixed(1)} ms of it script, ` +
        `${((after.waits - before.waits) / seconds).toFixed(1)} wake-ups of the program a second, ` +
        `${frames} frames in ${seconds} s`);
      check(frames <= mostFrames, `${screen}: ${frames} frames drawn in ${seconds} s, at most ${mostFrames} expected`);
      const wakeUps = after.waits - before.waits;
      check(wakeUps <= mostFrames, `${screen}: the program woke ${wakeUps} times in ${seconds} s`);
      // A page that kept the program running would be busy all the time.
      check(task < 250, `${screen}: the main thread was busy ${task.toFixed(1)} ms a second`);
    }
  },
};

// Not a test: the README's picture of the page at the menu, taken while its
// blinking line shows.
async function picture(s) {
  const tab = await openPage(s.browser, s.url);
  await tab.setViewport({ width: 960, height: 760 });
  await tab.evaluate(() => window.page.idle());
  await tab.evaluate((half) => new Promise((resolve) => {
    const visible = () => (performance.now() % (2 * half) < half - 60 ? resolve() : setTimeout(visible, 10));
    visible();
  }), 16 * 16.684);
  await tab.screenshot({ path: options.picture });
  console.log(`the picture: ${options.picture}`);
}

async function main() {
  if ('list' in options) {
    console.log(Object.keys(kCases).join(';'));
    return;
  }
  const run = caseName === 'picture' ? picture : kCases[caseName];
  if (!run) throw new Error(`no case ${caseName}; the cases: ${Object.keys(kCases).join(', ')}`);
  const serve = {};
  const server = await serveSite(options.site, serve);
  const profile = scratch('profile');
  const s = { url: `http://127.0.0.1:${server.address().port}/`, serve };
  try {
    s.browser = await launch(profile);
  } catch (error) {
    console.log(`SKIPPED: chromium cannot start here: ${error.message.split('\n')[0]}`);
    server.close();
    process.exit(kSkipped);
  }
  s.restart = async () => {
    await s.browser.close();
    s.browser = await launch(profile);
  };
  try {
    await run(s);
    for (const tab of await s.browser.pages()) check(!tab.errors?.length, `errors in the page: ${tab.errors}`);
  } catch (error) {
    for (const tab of await s.browser.pages()) if (tab.errors?.length) console.log(`errors in the page: ${tab.errors}`);
    throw error;
  } finally {
    await s.browser.close();
    server.close();
  }
  if (failures.length) {
    console.log(`FAILED: ${caseName}\n${failures.join('\n')}`);
    process.exit(1);
  }
  console.log(`passed: ${caseName}`);
}

main().catch((error) => {
  console.log(`FAILED: ${caseName}: ${error.stack}`);
  process.exit(1);
});
