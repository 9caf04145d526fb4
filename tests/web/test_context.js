// What every part of the browser tests shares: the command line's options
// (--site, --program, --class-files, --scripts, --engine ...), scratch
// folders, and the case's failed checks.
'use strict';
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const kTimeout = 60000;

const options = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith('--'))
  .map((a) => a.slice(2).split('=')));
const caseName = process.argv.slice(2).find((a) => !a.startsWith('--'));

// Scratch folders (browser profiles, class folders, the runner's snapshots)
// go when the case ends, however it ends, so that runs leave nothing behind.
const scratchFolders = [];
function scratch(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `velmorante-web-${name}-`));
  scratchFolders.push(folder);
  return folder;
}
process.on('exit', () => {
  for (const folder of scratchFolders) {
    try {
      fs.rmSync(folder, { recursive: true, force: true, maxRetries: 3 });
    } catch (error) {
      console.error(`${folder} is left behind: ${error.message}`);
    }
  }
});

// A check that fails notes what it found and lets the case go on.
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// A case runs in chromium; marked so, in the other browsers named as well
// (--engine=firefox, --engine=webkit), where it is registered as
// web.ENGINE.CASE.
function onEngines(engines, run) {
  run.engines = engines;
  return run;
}
const kEveryEngine = ['firefox', 'webkit'];
const onEveryEngine = (run) => onEngines(kEveryEngine, run);

// A port of 127.0.0.1 that no program listens on now.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A case whose servers and browsers (s.ends, last first) end however it ends.
function withEnds(run) {
  return async (s) => {
    try {
      await run(s);
    } finally {
      for (const end of (s.ends || []).reverse()) await end();
    }
  };
}

module.exports = { kTimeout, options, caseName, scratch, failures, check, onEngines, kEveryEngine, onEveryEngine, freePort, withEnds };
