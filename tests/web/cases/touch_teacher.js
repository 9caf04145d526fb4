// The teacher's side on a tablet, by touch alone: the access name VORK
// typed on the device's own keyboard, the teacher menu's lines tapped, the
// reference values changed on the keypad and saved, and the J/N answers
// tapped, with the snapshots and the saved reference values the runner's
// for the same keys. Which key a tap gives, screen by screen, is held in a
// table.
'use strict';
const fs = require('fs');
const path = require('path');
const { check, scratch, onEngines, onEveryEngine } = require('../test_context');
const { classFolder, runDesktop, unzip } = require('../desktop_side');
const { openPage, download } = require('../page_driver');
const { touchCase } = require('../touch_driver');

// The name VORK, first denied with a tap on "N = NEE" and then confirmed;
// the editor first declined with a tap beside "<J=JA>", then entered; the
// first value typed, refused with a tap beside "<J anders over>", typed
// again and taken; the other 29 kept with Enter; erase-all declined; 5
// ends the teacher module at the main menu.
const kTeacher = '<snap menu>3<snap name>vork<enter><snap confirm>N<snap name-again>vork<enter>J<snap teacher-menu>' +
  '1<snap warning>N<snap teacher-menu-kept>1J<snap editor>12.34<enter><snap question>N<snap retyped>12.35<enter>J' +
  `${'<enter>J'.repeat(29)}<snap teacher-menu-saved>4<snap erase>N<snap teacher-menu-again>5<snap main-menu>`;

// A tap on a screen of the runner's snapshot, at a column of a text it
// shows (from the text's first character), and the key the page makes of
// it (null: none). The screens offer J and N side by side, J alone with
// any other key for no, or a menu's lines.
const kTaps = [
  ['confirm', 'J = JA', 0, 'J'], ['confirm', 'J = JA', 5, 'J'], ['confirm', 'N = NEE.', 0, 'N'],
  ['confirm', 'N = NEE.', 7, 'N'], ['confirm', 'Is VORK goed', 3, null], ['confirm', 'Meetles met', 0, null],
  ['warning', '<J=JA>', 0, 'J'], ['warning', '<J=JA>', 5, 'J'], ['warning', 'Weet U zeker', 0, 'N'],
  ['warning', 'PAS OP', 2, 'N'],
  ['question', '<J anders over>', 1, 'J'], ['question', '<J anders over>', 14, 'J'], ['question', 'Is : 12.34', 0, 'N'],
  ['question', 'Maat :  1', 0, 'N'],
  ['erase', 'J=JA', 0, 'J'], ['erase', 'J=JA', 3, 'J'], ['erase', 'ANDERE TOETS', 0, 'N'], ['erase', 'PAS OP MET', 0, 'N'],
  ['teacher-menu', '1. Veranderen', 0, '1'], ['teacher-menu', '4. Wissen', 9, '4'], ['teacher-menu', '5. Stoppen.', 4, '5'],
  ['teacher-menu', 'Typ het gewenste nummer.', 4, null],
];

module.exports = {
  // The reference values saved by touch are the runner's, byte for byte.
  'touch-teacher': onEngines(['firefox'], async (s) => {
    const { tab, folder } = await touchCase(s, kTeacher);
    const saved = path.join(unzip(await download(tab, scratch('download'))), 'MEETGEGE.VES');
    const expected = fs.readFileSync(path.join(folder, 'MEETGEGE.VES'));
    check(expected.toString('latin1').startsWith(' 12.35'), `the runner saved ${expected.toString('latin1').slice(0, 20)}`);
    check(fs.existsSync(saved) && fs.readFileSync(saved).equals(expected), 'the saved reference values differ from the runner\'s');
  }),

  // Each tap of the table on its screen gives its key in the page.
  'tap-keys': onEveryEngine(async (s) => {
    const snaps = runDesktop(classFolder(), kTeacher);
    const taps = kTaps.map(([name, text, offset, key]) => {
      const rows = fs.readFileSync(path.join(snaps, `${name}.txt`), 'utf8').split('\n').slice(1, 26);
      const row = rows.findIndex((r) => r.includes(text));
      if (row < 0) throw new Error(`the runner's ${name} shows no "${text}"`);
      return { name, text, offset, key, rows, row, column: rows[row].indexOf(text) + offset };
    });
    const tab = await openPage(s.browser, s.url);
    const given = await tab.evaluate((all) => all.map((t) =>
      keyShownAt({ rows: t.rows, columns: 80, asking: 'keys' }, 'key', t.row, t.column)), taps);
    taps.forEach((t, i) => check(given[i] === t.key,
      `${t.name}: a tap on "${t.text}" (row ${t.row + 1}, column ${t.column + 1}) gives ${given[i]}, not ${t.key}`));
    console.log(`${taps.length} taps, ${taps.filter((t, i) => given[i] === t.key).length} as in the table`);
  }),
};
