// The web page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core against the site served on 127.0.0.1. Each case runs the
// headless runner's key scripts in the page and holds what the page shows,
// keeps and prints against what the desktop program's runner makes of the
// same keys. The cases are the objects of case functions that the modules
// in cases/ export, merged into one table.
//   node browser_test.js --site=DIR --program=VELMORANTE --class-files=DIR --scripts=DIR CASE
//   node browser_test.js --list     (the cases' names)
//   node browser_test.js ... --picture=FILE picture   (the README's picture of the page)
//   node browser_test.js --engine=firefox|webkit ...   (in that browser, its cases only;
//                                                      with --any-case, any case, to try it there)
// Exits 77 (skipped) with a line saying why when the browser cannot start.
'use strict';
const fs = require('fs');
const path = require('path');
const { options, caseName, scratch, failures, check } = require('./test_context');
const { engine, engineName, injected, launch, openPage, programIdle } = require('./page_driver');
const { serveSite } = require('./site_server');

const kSkipped = 77;

// Every module's cases, each name once.
function allCases() {
  const cases = {};
  const folder = path.join(__dirname, 'cases');
  for (const file of fs.readdirSync(folder).filter((n) => n.endsWith('.js')).sort()) {
    for (const [name, run] of Object.entries(require(path.join(folder, file)))) {
      if (name in cases) throw new Error(`the case ${name} of ${file} is there twice`);
      cases[name] = run;
    }
  }
  return cases;
}
const kCases = allCases();

// Not a test: the README's picture of the page at the menu, taken while its
// blinking line shows.
async function picture(s) {
  const tab = await openPage(s.browser, s.url);
  await tab.setViewport({ width: 960, height: 760 });
  await programIdle(tab);
  await tab.evaluate((half) => new Promise((resolve) => {
    const visible = () => (performance.now() % (2 * half) < half - 60 ? resolve() : setTimeout(visible, 10));
    visible();
  }), 16 * 16.684);
  await tab.screenshot({ path: options.picture });
  console.log(`the picture: ${options.picture}`);
}

async function main() {
  // The cases of this browser: every case in chromium, the cases marked for it in another.
  const cases = Object.fromEntries(Object.entries(kCases)
    .filter(([, run]) => engine === 'chromium' || 'any-case' in options || (run.engines || []).includes(engine)));
  if ('list' in options) {
    console.log(Object.keys(cases).join(';'));
    return;
  }
  const run = caseName === 'picture' ? picture : cases[caseName];
  if (!run) throw new Error(`no case ${caseName} in ${engine}; its cases: ${Object.keys(cases).join(', ')}`);
  const serve = {};
  const server = await serveSite(options.site, serve, injected);
  const profile = scratch('profile');
  const s = { url: `http://127.0.0.1:${server.address().port}/`, serve };
  const started = Date.now();
  try {
    s.browser = await launch(profile);
  } catch (error) {
    console.log(`SKIPPED: ${engineName} cannot start here: ${error.message.split('\n')[0]}`);
    server.close();
    process.exit(kSkipped);
  }
  console.log(`${engineName} started in ${Date.now() - started} ms`);
  s.restart = async () => {
    await s.browser.close();
    s.browser = await launch(profile);
  };
  try {
    await run(s);
    for (const tab of await s.browser.pages()) check(!tab.errors?.length, `errors in the page: ${tab.errors}`);
  } catch (error) {
    for (const tab of await s.browser.pages().catch(() => []))
      if (tab.errors?.length) console.log(`errors in the page: ${tab.errors}`);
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
