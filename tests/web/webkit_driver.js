// WebKit, the engine of Safari, as Debian's webkit2gtk-driver serves it:
// WebKitWebDriver runs WebKitGTK's MiniBrowser on an Xvfb display of its
// own and is driven over classic WebDriver with selenium-webdriver. The
// browser and its tabs answer the part of puppeteer's Browser and Page that
// the cases use, so that a case runs here as it does in chromium and
// firefox. What classic WebDriver cannot do before a page's own scripts run
// (puppeteer's evaluateOnNewDocument, the page's errors) the site's server
// puts into the page (site_server.js's `inject`).
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');
const { kTimeout, scratch, freePort } = require('./test_context');

const webdriver = require(path.join(__dirname, '../../web-packages/node_modules/selenium-webdriver'));
const { Key, By } = webdriver;
const { Origin } = require(path.join(__dirname, '../../web-packages/node_modules/selenium-webdriver/lib/input'));

const kDriver = process.env.VM_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMiniBrowser = process.env.VM_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kPoll = 20;  // ms between two looks of waitForFunction
// The longest a command of the driver may take: a script in the page may
// take the session's script timeout (kTimeout), and its answer a moment more.
const kCommandTimeout = kTimeout + 15000;

// `promise`, or an error that says what had no answer once `milliseconds` are over.
class NoAnswer extends Error {}
function withDeadline(promise, milliseconds, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new NoAnswer(`WebKit: ${what}: no answer after ${milliseconds} ms`)), milliseconds);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A script's first line, shortened, to say what a command was doing.
function gist(text) {
  const line = String(text).split('\n').map((l) => l.trim()).filter(Boolean).join(' ');
  return line.length > 100 ? `${line.slice(0, 100)}…` : line;
}

// puppeteer's names of the keys the key scripts press → WebDriver's.
const kKeys = {
  Space: ' ', Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Escape: Key.ESCAPE, Tab: Key.TAB,
  ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
  Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Insert: Key.INSERT, Delete: Key.DELETE,
};
for (let n = 1; n <= 12; ++n) kKeys[`F${n}`] = Key[`F${n}`];

// The page's uncaught errors, kept where the driver reads them.
const kErrorCatcher = `(() => {
  const errors = window.__pageErrors = [];
  addEventListener('error', (event) => errors.push(event.message));
  addEventListener('unhandledrejection',
    (event) => errors.push(String(event.reason && event.reason.message || event.reason)));
})();`;

// Resolves with the first line `child` prints on its standard output.
function firstLine(child, what) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start in ${kTimeout} ms`)), kTimeout);
    child.on('error', (error) => { clearTimeout(timer); reject(error); });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} ended (${code}) before it started`));
    });
    child.stdout.on('data', (data) => {
      text += data;
      if (text.includes('\n')) { clearTimeout(timer); resolve(text.split('\n')[0].trim()); }
    });
  });
}

// Resolves once something listens on the port, or rejects at the deadline.
async function listening(port, child, what) {
  const deadline = Date.now() + kTimeout;
  for (;;) {
    if (child.exitCode !== null) throw new Error(`${what} ended (${child.exitCode})`);
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    if (Date.now() > deadline) throw new Error(`${what} does not listen on ${port} after ${kTimeout} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

class WebKitTab {
  constructor(browser, handle) {
    this.browser_ = browser;
    this.handle = handle;
    this.dialogHandlers = [];
    this.errors = [];
    this.timeout = kTimeout;
    this.keyboard = { press: (key) => this.act(`the key ${key}`, (a) => a.sendKeys(kKeys[key] ?? key)) };
    // WebDriver's pointer moves to whole CSS pixels: the nearest is within a pixel of the picture's.
    const mouse = {
      move: (x, y) => this.act(`the mouse to ${Math.round(x)}, ${Math.round(y)}`,
        (a) => a.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })),
      down: () => this.act('the mouse button down', (a) => a.press()),
      up: () => this.act('the mouse button up', (a) => a.release()),
      click: async (x, y) => { await mouse.move(x, y); await mouse.down(); await mouse.up(); },
    };
    this.mouse = mouse;
  }

  // `command` (doing `what`) with this tab's window the driver's current one.
  run(what, command) { return this.browser_.run(this.handle, what, command); }
  act(what, build) { return this.run(what, (driver) => build(driver.actions({ async: true })).perform()); }

  setDefaultTimeout(milliseconds) { this.timeout = milliseconds; }
  // The page's errors are read from the page (kErrorCatcher); a dialog goes to its handlers (WebKitBrowser.run).
  on(event, handler) {
    if (event === 'dialog') this.dialogHandlers.push(handler);
    else if (event !== 'pageerror') throw new Error(`the WebKit driver has no event ${event}`);
  }
  browser() { return this.browser_; }
  // Runs before the page's own scripts at every load of the site, in every tab (its server puts it into the page).
  async evaluateOnNewDocument(fn, ...args) {
    const script = `(${fn})(...${JSON.stringify(args)});`;
    if (!this.browser_.inject.includes(script)) this.browser_.inject.push(script);
  }
  async setViewport({ width, height }) {
    // The window holds the page and MiniBrowser's own bars: two rounds make the page's part the size asked.
    for (let round = 0; round < 2; ++round) {
      const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      if (inner.width === width && inner.height === height) return;
      await this.run(`the window's size for ${width}×${height}`, async (driver) => {
        const rect = await driver.manage().window().getRect();
        await driver.manage().window().setRect({ width: rect.width + width - inner.width,
          height: rect.height + height - inner.height });
      });
    }
  }
  goto(url) { return this.run(`opening ${url}`, (driver) => driver.get(url)); }
  // The driver's window is the one in front.
  bringToFront() { return this.run('the tab to the front', () => {}); }
  reload() { return this.run('reloading', (driver) => driver.navigate().refresh()); }
  url() { return this.run('the address', (driver) => driver.getCurrentUrl()); }

  // `fn(...args)` in the page, awaited there; its value comes back as JSON.
  async evaluate(fn, ...args) {
    return this.evaluateText(`(${fn})(...${JSON.stringify(args)})`);
  }
  async evaluateText(expression) {
    const answer = await this.run(`the script ${gist(expression)}`, (driver) => driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${expression}).then((value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String(error && error.stack || error) }));`));
    if (answer.error !== undefined) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }
  async waitForFunction(fn, options = {}, ...args) {
    const timeout = options.timeout ?? this.timeout;
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`waiting for ${fn}: nothing after ${timeout} ms`);
      await new Promise((r) => setTimeout(r, kPoll));
    }
  }
  $eval(selector, fn, ...args) {
    const element = `document.querySelector(${JSON.stringify(selector)})`;
    return this.evaluateText(`(${fn})(${element}, ...${JSON.stringify(args)})`);
  }
  // An element of the page, for a file chooser's file.
  async $(selector) {
    return { uploadFile: (file) => this.run(`the file ${file} into ${selector}`,
      (driver) => driver.findElement(By.css(selector)).sendKeys(file)) };
  }
  // Resolves once another document than the present one has loaded in the tab.
  async waitForNavigation() {
    const marker = `${Date.now()} ${Math.random()}`;
    await this.evaluate((m) => { window.navigationMarker = m; }, marker);
    const deadline = Date.now() + this.timeout;
    for (;;) {
      // While the documents change, a look may fail.
      const loaded = await this.evaluate((m) => window.navigationMarker !== m && document.readyState === 'complete',
        marker).catch(() => false);
      if (loaded) return;
      if (Date.now() > deadline) throw new Error(`no navigation after ${this.timeout} ms`);
      await new Promise((r) => setTimeout(r, kPoll));
    }
  }
  focus(selector) { return this.$eval(selector, (element) => element.focus()); }
  click(selector) { return this.run(`a click on ${selector}`, (driver) => driver.findElement(By.css(selector)).click()); }
  async screenshot({ path: file }) {
    const png = await this.run('a screenshot', (driver) => driver.takeScreenshot());
    fs.writeFileSync(file, Buffer.from(png, 'base64'));
  }
  async close() {
    await this.run('closing the tab', (driver) => driver.close());
    this.browser_.tabs.delete(this);
  }
}

class WebKitBrowser {
  // Xvfb on a free display, WebKitWebDriver on a free port, and a session of MiniBrowser.
  // Its downloads go into `downloads`, the XDG download folder of its own configuration.
  static async start(inject, downloads) {
    const browser = new WebKitBrowser();
    browser.inject = inject;
    browser.downloads = downloads;
    const config = scratch('webkit-config');
    fs.writeFileSync(path.join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
    if (!inject.includes(kErrorCatcher)) inject.push(kErrorCatcher);
    try {
      browser.xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'pipe', 'ignore'] });
      const display = await firstLine(browser.xvfb, 'Xvfb');
      const port = await freePort();
      // VM_WEBKIT_LOG=FILE keeps what the driver and MiniBrowser say.
      const log = process.env.VM_WEBKIT_LOG ? fs.openSync(process.env.VM_WEBKIT_LOG, 'a') : 'ignore';
      // WebKitGTK 2.50 paints with Skia on the GPU (here Mesa's software GL),
      // and under load its web process now and then stops on a release
      // assertion in Skia's GPU resource cache (the kernel logs an invalid
      // opcode in libwebkit2gtk, MiniBrowser "WebProcess CRASHED", and the
      // driver answers the command in flight with an empty error). The
      // page is painted by the CPU instead, which shows the same page.
      browser.service = spawn(kDriver, [`--port=${port}`, '--host=127.0.0.1'], {
        env: { ...process.env, DISPLAY: `:${display}`, XDG_CONFIG_HOME: config, WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
        stdio: ['ignore', log, log],
      });
      await listening(port, browser.service, 'WebKitWebDriver');
      const session = new webdriver.Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
        unhandledPromptBehavior: 'ignore',
      }).build();
      browser.driver = await withDeadline(session, kTimeout, 'a session of MiniBrowser');
      await withDeadline(browser.driver.manage().setTimeouts({ script: kTimeout, pageLoad: kTimeout }), kCommandTimeout,
        'the session\'s timeouts');
      browser.initial = await withDeadline(browser.driver.getWindowHandle(), kCommandTimeout, 'the first window');
    } catch (error) {
      await browser.close();
      throw error;
    }
    return browser;
  }

  constructor() {
    this.tabs = new Set();
    this.queue = Promise.resolve();
    this.current = null;
  }

  // One command at a time, in the window it is meant for, each within its
  // deadline; an error says what the command was doing (WebKitWebDriver's
  // own may have no message). A driver that once gave no answer is lost:
  // the commands after it fail at once. A command that meets a dialog of
  // the page (confirm, alert) gives it to the tab's handlers, as
  // puppeteer's 'dialog' event does, and is tried again.
  run(handle, what, command) {
    const attempt = async () => {
      if (this.current !== handle) {
        await this.driver.switchTo().window(handle);
        this.current = handle;
      }
      return command(this.driver);
    };
    const next = this.queue.then(async () => {
      for (;;) {
        if (this.lost) throw new Error(`WebKit: ${what}: not sent, the driver gave no answer before (${this.lost})`);
        try {
          return await withDeadline(attempt(), kCommandTimeout, what);
        } catch (error) {
          if (error instanceof NoAnswer) this.lost = what;
          if (!(error instanceof webdriver.error.UnexpectedAlertOpenError)) {
            if (!error.message.startsWith('WebKit: '))
              error.message = `WebKit: ${what}: ${error.name}${error.message ? `: ${error.message}` : ' with no message'}`;
            throw error;
          }
          await withDeadline(this.answerDialog(handle), kCommandTimeout, `${what}: answering a dialog`);
        }
      }
    });
    this.queue = next.catch(() => {});
    return next;
  }

  // The session's first window, then a new tab each.
  async newPage() {
    let handle = this.initial;
    this.initial = null;
    if (!handle) {
      handle = await this.run(this.current ?? [...this.tabs][0].handle, 'a new tab', async (driver) => {
        await driver.switchTo().newWindow('tab');
        return driver.getWindowHandle();
      });
      this.current = handle;
    }
    const tab = new WebKitTab(this, handle);
    this.tabs.add(tab);
    return tab;
  }

  async answerDialog(handle) {
    const tab = [...this.tabs].find((t) => t.handle === handle);
    const alert = await this.driver.switchTo().alert();
    const message = await alert.getText();
    let answer = 'dismiss';
    const dialog = { message: () => message, accept: async () => { answer = 'accept'; },
      dismiss: async () => { answer = 'dismiss'; } };
    for (const handler of tab ? tab.dialogHandlers : []) handler(dialog);
    await (answer === 'accept' ? alert.accept() : alert.dismiss());
  }

  // The open tabs, each with the errors its page has had.
  async pages() {
    for (const tab of this.tabs) tab.errors = await tab.evaluate(() => window.__pageErrors || []).catch(() => []);
    return [...this.tabs];
  }

  // The processes of the browser: the driver's, MiniBrowser and WebKit's own under it.
  process() { return this.service; }

  async close() {
    if (this.driver && !this.lost) await withDeadline(this.driver.quit(), 15000, 'ending the session').catch(() => {});
    for (const child of [this.service, this.xvfb]) if (child && child.exitCode === null) child.kill();
  }
}

module.exports = { WebKitBrowser };
