// A key script's expectations in the page: one the page's screen does not
// meet makes type() fail with the runner's own message for it (the script's
// line, the expectation and the screen), whichever the expectation and
// wherever it stands; met ones let the keys go on to their snapshots.
'use strict';
const { check } = require('../test_context');
const { classFolder, runRunner } = require('../desktop_side');
const { openPage, type, sameSnapshots } = require('../page_driver');

// Scripts each of whose expectations but one the screens meet.
const kUnmet = [
  // A text the screen the key leads to does not show.
  '<expect Maak Uw keuze !>3<expect Dit staat op geen scherm.>',
  // A text the screen shows where it is expected not to, on the script's second line.
  '<expect Maak Uw keuze !>\n3<expect-not Wat is jouw achternaam ?>',
  // A text checked where it stands, on the menu, not at the end, where it is shown.
  '<expect Wat is jouw achternaam ?>3<expect Wat is jouw achternaam ?>',
];

// What type() rejected with, or null when it went through.
async function rejection(tab, keys) {
  try {
    await type(tab, keys);
    return null;
  } catch (error) {
    return error.message;
  }
}

module.exports = {
  'unmet-expectation': async (s) => {
    for (const keys of kUnmet) {
      const run = runRunner(classFolder(), keys);
      check(run.status === 3, `the runner ended with ${run.status} on ${JSON.stringify(keys)}: ${run.stderr}`);
      const said = run.stderr.replace(/^velmorante: /, '').trimEnd();
      const tab = await openPage(s.browser, s.url);
      const rejected = await rejection(tab, keys);
      if (check(rejected !== null, `type() went through ${JSON.stringify(keys)}`))
        check(rejected.trimEnd() === said, `type() on ${JSON.stringify(keys)} said\n${rejected}\nthe runner\n${said}`);
      await tab.close();
    }
  },

  'met-expectations': async (s) => {
    const keys = '<expect Maak Uw keuze !><expect-not Wat is jouw achternaam ?>3<expect Wat is jouw achternaam ?>' +
      '<expect-not Maak Uw keuze !><snap name>';
    const run = runRunner(classFolder(), keys);
    check(run.status === 0, `the runner ended with ${run.status}: ${run.stderr}`);
    const tab = await openPage(s.browser, s.url);
    let names = [];
    try {
      names = await type(tab, keys);
    } catch (error) {
      check(false, `type() failed: ${error.message}`);
    }
    check(JSON.stringify(names) === '["name"]', `type() took the snapshots ${names}`);
    await sameSnapshots(tab, names, run.snaps);
  },
};
