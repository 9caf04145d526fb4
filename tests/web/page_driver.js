// The browser's side of the browser tests: starting the browser, opening
// the page, typing a key script and moving the mouse as a pupil would, the
// page's snapshots held against the runner's, and downloads.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../web-packages/node_modules/puppeteer-core'));
const { parseKeyScript, unmetExpectation } = require('./key_script');
const { readPng } = require('./png');
const { kTimeout, options, scratch, check } = require('./test_context');
const { WebKitBrowser } = require('./webkit_driver');

const kTick = 1e3 / 18.2;  // the PC's clock tick, which <wait N> counts
const kClockTicks = 100;  // /proc's ticks a second (Linux's USER_HZ)

// Scripts the site's server puts into the page before the page's own, for
// drivers that have no other way to run something first (WebKit's).
const injected = [];

// The browsers the page is tested in, each started on a profile folder of
// its own; `extra` are more of chromium's switches, which the others do
// without.
const kEngines = {
  chromium: {
    name: 'chromium',
    start: (profile, extra) => puppeteer.launch({
      executablePath: process.env.VM_CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
      args: ['--no-sandbox', '--disable-dev-shm-usage', '--no-first-run', '--disable-gpu', ...extra], timeout: kTimeout,
    }),
  },
  // Debian's firefox-esr, driven by puppeteer over WebDriver BiDi.
  // Its downloads go without asking into a folder of the browser's own.
  firefox: {
    name: 'firefox-esr',
    start: async (profile) => {
      const downloads = scratch('downloads');
      const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: process.env.VM_FIREFOX || '/usr/bin/firefox-esr', headless: true,
        userDataDir: profile, timeout: kTimeout, extraPrefsFirefox: {
          'browser.download.dir': downloads, 'browser.download.folderList': 2,
          'browser.download.useDownloadDir': true, 'browser.download.always_ask_before_handling_new_types': false,
        },
      });
      browser.downloads = downloads;
      return browser;
    },
  },
  // WebKitGTK through WebKitWebDriver (webkit_driver.js).
  webkit: { name: 'WebKit', start: () => WebKitBrowser.start(injected, scratch('downloads')) },
};
const engine = options.engine || 'chromium';
if (!(engine in kEngines)) throw new Error(`no browser ${engine}; the browsers: ${Object.keys(kEngines).join(', ')}`);

// The browser of --engine (chromium unless given).
async function launch(profile, extra = []) {
  return kEngines[engine].start(profile, extra);
}

// The page, once it shows the program's first frame. `before` runs before the page's own scripts.
async function openPage(browser, url, before) {
  const tab = await openTab(browser, url, before);
  await firstFrame(tab);
  return tab;
}

// The page in a new tab, loaded, whatever it shows.
async function openTab(browser, url, before) {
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
  return tab;
}

function firstFrame(tab) {
  return tab.waitForFunction(() => window.page && window.page.frames > 0);
}

// Until the program next waits with nothing queued for it (page.idle), at
// most `ms`: past that, what the page then showed and held is the error.
async function programIdle(tab, ms = kTimeout) {
  // The page's own timer answers unless its main thread is stuck; this one then.
  let stuck;
  const unanswered = new Promise((resolve) => { stuck = setTimeout(() => resolve('stuck'), ms + 10000); });
  const late = await Promise.race([unanswered, tab.evaluate((limit) => new Promise((resolve) => {
    const { page } = window;
    const timer = setTimeout(() => resolve({
      looking: page.looking, asking: page.current && page.current.asking, events: page.events.length,
      queued: page.waiter ? page.waiter.queued : null, held: page.held(), undecided: page.undecided(),
      rows: page.current ? page.current.rows : [],
    }), limit);
    page.idle().then(() => { clearTimeout(timer); resolve(null); });
  }), ms)]).finally(() => clearTimeout(stuck));
  if (late === 'stuck') throw new Error(`the page did not answer in ${ms + 10000} ms: its main thread is stuck`);
  if (!late) return;
  const { rows, ...state } = late;
  throw new Error(`the program did not wait for input in ${ms} ms: ${JSON.stringify(state)}\n${rows.join('\n')}`);
}

// The page loaded again in its tab, once it shows the program's first frame.
async function reload(tab) {
  await tab.reload();
  await firstFrame(tab);
}

// Types the script's keys and moves its mouse as a pupil would, each when
// the program waits for it. A snapshot goes into the page's queue with the
// key or mouse event before it, so that the program takes it when it next
// looks for input, as the runner does. An expectation is such a snapshot
// too, under a name of its own, held against its text once it is taken: one
// not met ends the typing with the runner's message. The names go on from
// one typing to the next in a tab, whose page keeps the snapshots taken.
async function type(tab, keys) {
  const snaps = [];
  const expectations = [];
  const items = parseKeyScript(keys).map((item) => {
    if (item.expect === undefined) return item;
    tab.expectationsTyped = (tab.expectationsTyped || 0) + 1;
    const name = `expect.${tab.expectationsTyped}`;
    expectations.push({ ...item, name });
    return { snap: name };
  });
  for (let i = 0; i < items.length; ++i) {
    const item = items[i];
    if (item.snap !== undefined && item.snap.startsWith('expect.')) await meetExpectationsTaken(tab, expectations);
    if (item.snap !== undefined) {
      await tab.evaluate((name) => window.page.push('s' + name), item.snap);
      snaps.push(item.snap);
      continue;
    }
    await programIdle(tab);
    if (item.waitTicks !== undefined) {
      await new Promise((r) => setTimeout(r, item.waitTicks * kTick));
      continue;
    }
    for (; i + 1 < items.length && items[i + 1].snap !== undefined; ++i) {
      await tab.evaluate((name) => window.page.snapshotsAfterInput.push(name), items[i + 1].snap);
      snaps.push(items[i + 1].snap);
    }
    if (item.mouse !== undefined) await useMouse(tab, item);
    else await press(tab, item.key);
  }
  for (const name of snaps) await tab.waitForFunction((n) => n in window.page.snapshots, {}, name);
  await meetExpectationsTaken(tab, expectations);
  return snaps.filter((name) => !name.startsWith('expect.'));
}

// The expectations whose snapshots the page has taken, each checked once.
async function meetExpectationsTaken(tab, expectations) {
  const taken = await tab.evaluate((names) => names.filter((n) => n in window.page.snapshots)
    .map((n) => [n, window.page.snapshots[n].text]), expectations.filter((e) => !e.checked).map((e) => e.name));
  for (const [name, text] of taken) {
    const expectation = expectations.find((e) => e.name === name);
    expectation.checked = true;
    const unmet = unmetExpectation(expectation, text);
    if (unmet) throw new Error(unmet);
  }
}

// A key pressed and released, by puppeteer's name of it (WebDriver BiDi knows the space bar only as " ").
function press(tab, key) {
  return tab.keyboard.press(engine === 'firefox' && key === 'Space' ? ' ' : key);
}

// The mouse of the browser at the middle of a pixel of the picture, or its button.
async function useMouse(tab, item) {
  if (item.mouse === 'down') return tab.mouse.down();
  if (item.mouse === 'up') return tab.mouse.up();
  const at = await pagePoint(tab, item.x, item.y);
  return tab.mouse.move(at.x, at.y);
}

// The page's point (CSS pixels) at the middle of the picture's pixel x, y.
function pagePoint(tab, x, y) {
  return tab.evaluate((pixel) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const frame = document.getElementById('frame');
    return { x: box.left + (pixel.x + 0.5) * box.width / frame.width,
             y: box.top + (pixel.y + 0.5) * box.height / frame.height };
  }, { x, y });
}

// The browsers whose driver touches the page with a finger (touch events,
// pointers of type "touch"): chromium's and firefox's. WebKitWebDriver makes
// a finger a mouse, so a case of touch is not one of WebKit's.
const touchEngines = ['chromium', 'firefox'];

// One finger on the picture: 'start' and 'move' at the middle of the
// picture's pixel x, y, 'end' where it is.
async function touch(tab, what, x, y) {
  if (!touchEngines.includes(engine)) throw new Error(`${kEngines[engine].name}'s driver has no touch input`);
  if (what === 'end') return tab.touchscreen.touchEnd();
  const at = await pagePoint(tab, x, y);
  return what === 'start' ? tab.touchscreen.touchStart(at.x, at.y) : tab.touchscreen.touchMove(at.x, at.y);
}

// A tablet's touch screen beyond the picture: touch emulation for the tab
// before its page opens, a tap at a point of the page (a control, the
// keypad), and text that the device's own on-screen keyboard types into the
// focused field (input events, no key events: chromium's DevTools protocol
// inserts it, puppeteer in firefox inserts it as an editor does).
async function emulateTouch(tab) {
  await tab.setViewport({ width: 1024, height: 800, hasTouch: true });
}
async function tapAt(tab, at) {
  if (!touchEngines.includes(engine)) throw new Error(`${kEngines[engine].name}'s driver has no touch input`);
  await tab.touchscreen.tap(at.x, at.y);
}
async function typeOnDeviceKeyboard(tab, text) {
  if (engine === 'firefox') {
    for (const c of text) await tab.keyboard.sendCharacter(c);
    return;
  }
  if (engine !== 'chromium') throw new Error(`${kEngines[engine].name}'s driver has no on-screen keyboard's text`);
  tab.deviceKeyboard ??= await tab.createCDPSession();
  await tab.deviceKeyboard.send('Input.insertText', { text });
}
// The page's point (CSS pixels) at the middle of an element.
function elementPoint(tab, selector) {
  return tab.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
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

// The class folder's zip as the control downloads it, into `folder`:
// chromium is told where by its DevTools protocol; the others download into
// the folder they were started with, whence it is moved once complete.
async function download(tab, folder) {
  let into = folder;
  if (engine === 'chromium') {
    const session = await tab.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  } else {
    into = tab.browser().downloads;
  }
  await tab.click('#download-folder');
  const deadline = Date.now() + kTimeout;
  // A download still running has a file of its own beside it (.crdownload, .part).
  const done = () => {
    const names = fs.readdirSync(into);
    return names.includes('klasmap.zip') && names.every((name) => !/\.(crdownload|part)$/.test(name));
  };
  while (!done()) {
    if (Date.now() > deadline) throw new Error('no klasmap.zip downloaded');
    await new Promise((r) => setTimeout(r, 50));
  }
  if (into !== folder) fs.renameSync(path.join(into, 'klasmap.zip'), path.join(folder, 'klasmap.zip'));
  return path.join(folder, 'klasmap.zip');
}

// chromium's DevTools protocol's performance metrics of the tab's main
// thread (TaskDuration, ScriptDuration ... in seconds), as a function that
// reads them; null in the other browsers.
async function mainThreadMetrics(tab) {
  if (engine !== 'chromium') return null;
  const session = await tab.createCDPSession();
  await session.send('Performance.enable');
  return async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
}

// The CPU time (s) the browser's processes have taken: its own and all below it.
function browserCpuSeconds(browser) {
  const stats = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // pid (name) state ppid ... utime stime: the fields after the name's closing parenthesis.
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(entry), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* ended meanwhile */ }
  }
  const tree = new Set([browser.process().pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const stat of stats) if (!tree.has(stat.pid) && tree.has(stat.ppid)) { tree.add(stat.pid); grown = true; }
  }
  return stats.filter((stat) => tree.has(stat.pid)).reduce((sum, stat) => sum + stat.ticks, 0) / kClockTicks;
}

module.exports = {
  engine, engineName: kEngines[engine].name, injected, launch, openPage, openTab, reload, programIdle, type, press, useMouse, pagePoint,
  touchEngines, touch, emulateTouch, tapAt, typeOnDeviceKeyboard, elementPoint, pageSnapshot, sameSnapshots, download,
  mainThreadMetrics, browserCpuSeconds,
};
