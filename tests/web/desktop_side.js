// The desktop program's side of the browser tests: class folders as `make
// run` prepares them, the headless runner's snapshots of the same keys,
// the key scripts, and the zips a teacher loads and downloads.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const { kTimeout, options, scratch } = require('./test_context');

// The web page's own key scripts beside the runner's in docs/scripts.
const webScripts = path.join(__dirname, 'scripts');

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
// `extra` besides: its exit status, its standard error and its snapshots' folder.
function runRunner(folder, keys, extra = []) {
  const work = scratch('runner');
  fs.writeFileSync(path.join(work, 'script.keys'), keys);
  const run = spawnSync(options.program, [...extra, '--headless', '--keys', path.join(work, 'script.keys'),
    '--snapshots', path.join(work, 'snaps')], { cwd: folder, env: { ...process.env, LANGUAGE: 'nl', LANG: 'C.UTF-8' },
    encoding: 'utf8', timeout: kTimeout });
  return { status: run.status, stderr: run.stderr, snaps: path.join(work, 'snaps') };
}

// The same, a run that must succeed: its snapshots' folder.
function runDesktop(folder, keys, extra = []) {
  const run = runRunner(folder, keys, extra);
  if (run.status !== 0) throw new Error(`the runner failed (${run.status}): ${run.stderr}`);
  return run.snaps;
}

// A value made with the desktop program's own command (--set-teacher-code).
function settingsWithTeacherCode(code) {
  const folder = scratch('settings');
  const run = spawnSync(options.program, ['--set-teacher-code'], { cwd: folder, input: `${code}\n${code}\n`,
    encoding: 'utf8', timeout: kTimeout });
  if (run.status !== 0) throw new Error(`--set-teacher-code failed: ${run.stderr}`);
  return fs.readFileSync(path.join(folder, 'velmorante.ini'), 'utf8');
}

// The keys of the printout script up to its print: a whole lesson 3 with its saving.
function wholeLesson() {
  const keys = script(options.scripts, 'printout.keys');
  return keys.slice(0, keys.lastIndexOf('<expect 3. Printen'));
}

// Keys the cases share, each with the screen it is pressed on: the results
// menu's stop key, and the teacher code typed where it is asked for.
const kResultsMenuStop = '<expect 4. Stoppen. (Vraag leraar>4';
const kTeacherCode = '<expect Type het wachtwoord.>kolba<enter>';
// The main menu's keys of lessons 2 and 3, each expecting the lesson's first screen.
const kStartLessonTwo = '<expect 2. Leren aflezen van 1/10 mm. nonius.>2<expect Van de bovenstaande velmorante heb je een aantal>';
const kStartLessonThree = '<expect Maak Uw keuze !><expect 3. Meetles.>3<expect Wat is jouw achternaam ?>';

// A whole lesson 3 from the main menu for the pupil `name`, closed with the
// teacher code.
function lessonOf(name) {
  const verder = '<right><right><right><space>';
  let keys = `${kStartLessonThree}${name}<enter><expect goed geschreven ?>J`;
  keys += verder.repeat(3);
  for (let measure = 1; measure <= 30; ++measure) keys += `<expect Maat No:  ${measure} >12.50<enter>${verder}`;
  return `${keys}${kResultsMenuStop}${kTeacherCode}<expect Maak Uw keuze !>`;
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

module.exports = {
  webScripts, script, classFolder, runRunner, runDesktop, settingsWithTeacherCode, wholeLesson, lessonOf, kResultsMenuStop,
  kStartLessonTwo, kStartLessonThree,
  zipWithOneDeflated, zipOf, filesOf, unzip,
};
