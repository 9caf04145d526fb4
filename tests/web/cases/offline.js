// The page without its server: started again from the service worker's
// copy with the server gone, a new version of the site taken at the next
// visit and not before; the page's word where it cannot start (opened as a
// file, the program refused); and a visit without a failed request.
'use strict';
const fs = require('fs');
const path = require('path');
const url = require('url');
const { options, check, scratch, kTimeout, onEngines, kEveryEngine } = require('../test_context');
const { runDesktop, classFolder, script } = require('../desktop_side');
const { openPage, type, sameSnapshots } = require('../page_driver');
const { serveSite } = require('../site_server');

// A copy of the site that a case may change.
function siteCopy() {
  const folder = scratch('site');
  for (const name of fs.readdirSync(options.site)) fs.copyFileSync(path.join(options.site, name), path.join(folder, name));
  return folder;
}

// A server of its own, which the case can stop: every connection ends with it.
async function ownServer(folder) {
  const server = await serveSite(folder, {});
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function stop(server) {
  return new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
}

// Until the service worker of the page controls it and holds the whole site.
async function untilOffline(tab) {
  await tab.evaluate(() => navigator.serviceWorker.ready);
  await tab.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 20;
  }, { polling: 100 });
}

// A tab on `address` that waits for nothing of the program.
async function bareTab(browser, address) {
  const tab = await browser.newPage();
  tab.setDefaultTimeout(kTimeout);
  await tab.goto(address);
  return tab;
}

async function cannotStartSays(tab) {
  await tab.waitForFunction(() => !document.getElementById('cannot-start').hidden);
  return tab.evaluate(() => ({
    text: document.getElementById('cannot-start').textContent,
    screenShown: !document.getElementById('screen').hidden,
  }));
}

// The version of the site a tab shows: the line the case writes into its index.html.
function versionOf(tab) {
  return tab.evaluate(() => /<!-- version (\w+) -->/.exec(document.documentElement.outerHTML)?.[1] || 'first');
}

// In firefox-esr and WebKit as well, but for what only puppeteer does: the
// requests a tab makes (no-404), and another profile's tab (program-refused,
// offline-new-version's new visit), which WebKit's driver has not; whether
// the page is installable only chromium's DevTools protocol tells.
module.exports = {
  // A page once loaded reloads with the server stopped, and the menu is the runner's.
  'offline-reload': onEngines(kEveryEngine, async (s) => {
    const snaps = runDesktop(classFolder(), script(options.scripts, 'menu.keys'));
    const { server, url: address } = await ownServer(options.site);
    const tab = await openPage(s.browser, address);
    await untilOffline(tab);
    await stop(server);
    await tab.reload();
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    check(await tab.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'no service worker serves the page');
    await sameSnapshots(tab, await type(tab, script(options.scripts, 'menu.keys')), snaps);
  }),

  // A new version of the site on the server: a reload in the middle of the
  // lessons keeps the version the page started with; once its tabs are
  // closed, the next visit has the new one.
  'offline-new-version': onEngines(['firefox'], async (s) => {
    const folder = siteCopy();
    const { server, url: address } = await ownServer(folder);
    let tab = await openPage(s.browser, address);
    await untilOffline(tab);
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>', '<!-- version second -->\n</body>'));
    const worker = path.join(folder, 'service_worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/velmorante-\w+/, 'velmorante-second'));
    await tab.reload();
    await tab.waitForFunction(() => window.page && window.page.frames > 0);
    await tab.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
    });
    await tab.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting !== null;
    }, { polling: 100 });
    check(await versionOf(tab) === 'first', 'the reload took the new version while the page was open');
    await tab.close();
    // The waiting version takes over once the browser has let the old page
    // go, which it does a moment after the tab closes: a visit in that moment
    // may still get the old one, a visit after it must get the new one.
    const deadline = Date.now() + kTimeout;
    let version;
    for (;;) {
      tab = await openPage(s.browser, address);
      version = await versionOf(tab);
      if (version === 'second' || Date.now() > deadline) break;
      await tab.close();
      await new Promise((r) => setTimeout(r, 100));
    }
    check(version === 'second', `a visit after the old page closed has the version ${version}`);
    await stop(server);
  }),

  // Opened as a file the page says why it cannot start and what to do.
  'from-file': onEngines(kEveryEngine, async (s) => {
    const tab = await bareTab(s.browser, url.pathToFileURL(path.join(options.site, 'index.html')).href);
    const said = await cannotStartSays(tab);
    check(/als bestand geopend/.test(said.text) && /make web/.test(said.text) && /webserver/.test(said.text),
      `the page says: ${said.text}`);
    check(!said.screenShown, 'the black picture is still shown');
  }),

  // A program the browser does not get (missing, or a filter's page in its
  // place): the page says so instead of a black picture.
  'program-refused': onEngines(['firefox'], async (s) => {
    for (const [what, refuse] of [
      ['missing', (file) => fs.rmSync(file)],
      ['a filter\'s page', (file) => fs.writeFileSync(file, '<html><body>Geblokkeerd door het filter</body></html>')],
    ]) {
      const folder = siteCopy();
      refuse(path.join(folder, 'velmorante.wasm'));
      const { server, url: address } = await ownServer(folder);
      const context = await s.browser.createBrowserContext();
      const said = await cannotStartSays(await bareTab(context, address));
      check(/kon niet worden geladen/.test(said.text) && /make web/.test(said.text),
        `the program ${what}: the page says ${said.text}`);
      check(!said.screenShown, `the program ${what}: the black picture is still shown`);
      await context.close();
      await stop(server);
    }
  }),

  // Chromium finds the page installable as an app (its manifest, icons and
  // service worker), as a Chromebook's install button does.
  installable: async (s) => {
    const tab = await openPage(s.browser, s.url);
    await untilOffline(tab);
    const session = await tab.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    const manifest = await session.send('Page.getAppManifest');
    check(manifest.errors.length === 0, `the manifest's errors: ${JSON.stringify(manifest.errors)}`);
  },

  // A visit and the practice mode ask for nothing the server lacks.
  'no-404': onEngines(['firefox'], async (s) => {
    const failed = [];
    const watch = (tab) => {
      tab.on('response', (response) => { if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`); });
      tab.on('requestfailed', (request) => failed.push(`failed ${request.url()}`));
      tab.on('console', (message) => { if (message.type() === 'error') failed.push(`console: ${message.text()}`); });
    };
    const tab = await openPage(s.browser, s.url, watch);
    await untilOffline(tab);
    await openPage(s.browser, `${s.url}?oefenen`, watch);
    check(failed.length === 0, `the visit met: ${failed.join('; ')}`);
  }),
};
