// The settings file beside the page: its teacher code, and the settings
// it refuses as the desktop program does.
'use strict';
const { spawnSync } = require('child_process');
const { options, check, kTimeout, onEveryEngine } = require('../test_context');
const { classFolder, runDesktop, settingsWithTeacherCode, wholeLesson, kResultsMenuStop } = require('../desktop_side');
const { openPage, type, pageSnapshot, sameSnapshots } = require('../page_driver');

// The most one check of a stored hash may take in the page: the dearest hash
// the program accepts (32 passes over 256 MiB) takes about 6 s in chromium here.
const kMostCheckMs = 20000;

module.exports = {
  // A settings file beside the page with a hash libsodium cannot read is
  // refused as the desktop program refuses it, not taken and then matched
  // by no code.
  'hash-unreadable': onEveryEngine(async (s) => {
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
  }),

  // The settings file beside the page: its hashed teacher code ends the lesson, checked by libsodium.
  settings: onEveryEngine(async (s) => {
    const settings = settingsWithTeacherCode('PASSER');
    check(!/PASSER/.test(settings) && /\$argon2id\$/.test(settings), `the settings file: ${settings}`);
    const keys = `${wholeLesson()}${kResultsMenuStop}kolba<enter><snap refused><esc>${kResultsMenuStop}passer<enter>` +
      '<snap menu><expect 4. Stoppen en terug naar dos.>4';
    const snaps = runDesktop(classFolder(settings), keys);
    s.serve['velmorante.ini'] = settings;
    const tab = await openPage(s.browser, s.url);
    await sameSnapshots(tab, await type(tab, keys), snaps);
    // One check of the hash the desktop program calibrated (half a second of its
    // processor) takes the page's libsodium a bounded time too.
    const hash = settings.match(/^teacher_code = (\S+)$/m)[1];
    const checked = await tab.evaluate(async (h) => {
      const sodium = await window.page.sodium();
      const start = performance.now();
      const ok = sodium.crypto_pwhash_str_verify(h, 'PASSER');
      return { ok, ms: performance.now() - start };
    }, hash);
    check(checked.ok && checked.ms < kMostCheckMs, `the check in the page: ${JSON.stringify(checked)}`);
    console.log(`checking ${hash.split('$')[3]} in ${options.engine || 'chromium'}: ${Math.round(checked.ms)} ms`);
  }),

  // A settings file beside the page that cannot be used: the teacher reads why, in Dutch.
  'settings-refused': onEveryEngine(async (s) => {
    s.serve['velmorante.ini'] = 'teacher_code = KOLBA\n';
    const tab = await openPage(s.browser, s.url);
    await type(tab, '<snap refused>');
    const shown = await pageSnapshot(tab, 'refused');
    check(shown.text.includes('De instellingen van het lesprogramma zijn niet te gebruiken.') &&
          shown.text.includes('/etc/velmorante/velmorante.ini'), `the screen:\n${shown.text}`);
  }),
};
