// A WebDAV server without locks for the browser cases, beside dav_server.js's
// Apache and with the same face (start, stop and start again on the same
// port, url, folder, files, putFile; proxyTo serves it at the page's
// address): Debian's lighttpd with mod_webdav and no property database, on
// tests/support/klasmap-lighttpd.conf as the C++ tests start it. It says
// "DAV: 1,3" (no locks), guards PUT and DELETE by If-Match and
// If-None-Match (412), and gives every account every right; the file says
// what else it does and does not do. One class folder /klasmap/KLAS/ for
// each class named; its access log counts the requests, once it has stopped.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { scratch } = require('./test_context');
const { kTeacher, password, freePort, accepts } = require('./dav_server');

const kLighttpd = '/usr/sbin/lighttpd';
const kWebdavModule = '/usr/lib/lighttpd/mod_webdav.so';
const kHtpasswd = '/usr/bin/htpasswd';
const kConf = path.join(__dirname, '../support/klasmap-lighttpd.conf');
// Far beyond what lighttpd takes to start or stop on a loaded machine; the waits end as soon as it has.
const kPatience = 30000;

const lastLines = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8').slice(-2000) : '(no log)');

class LocklessDavServer {
  // A server with the teacher's account and these pupils', not yet started;
  // `pageOrigin` is the address of a page on another host that may ask it (CORS).
  constructor(pupils, { classes = ['3b'], pageOrigin = 'https://school.example' } = {}) {
    this.top = scratch('dav-lockless');
    this.classes = classes;
    this.pageOrigin = pageOrigin;
    for (const klas of classes) {
      if (!/^[a-z0-9-]+$/i.test(klas)) throw new Error(`no class name: ${klas}`);
      fs.mkdirSync(this.folderOf(klas), { recursive: true });
    }
    fs.mkdirSync(path.join(this.top, 'upload'));
    [kTeacher, ...pupils].forEach((account, i) => {
      const made = spawnSync(kHtpasswd, [...(i === 0 ? ['-c'] : []), '-b', '-B', '-C', '4', path.join(this.top, 'passwd'),
                                         account, password(account)], { encoding: 'utf8' });
      if (made.status !== 0) throw new Error(`htpasswd: ${made.stderr}`);
    });
  }

  static available() {
    return [kLighttpd, kWebdavModule, kHtpasswd].every((file) => fs.existsSync(file)) ? '' :
      'no lighttpd with mod_webdav (Debian\'s lighttpd, lighttpd-mod-webdav and apache2-utils)';
  }

  // Starts the server (on the port it had, when it ran before) and waits until it answers.
  async start() {
    this.port ??= await freePort();
    const names = { TOP: this.top, PORT: String(this.port), PAGE_ORIGIN: this.pageOrigin };
    fs.writeFileSync(path.join(this.top, 'lighttpd.conf'),
      fs.readFileSync(kConf, 'utf8').replace(/@([A-Z_]+)@/g, (all, name) => names[name] ?? all));
    const output = path.join(this.top, 'lighttpd.out');
    const log = fs.openSync(output, 'a');
    this.lighttpd = spawn(kLighttpd, ['-D', '-f', path.join(this.top, 'lighttpd.conf')],
      { cwd: this.top, stdio: ['ignore', log, log] });
    fs.closeSync(log);
    let ended = false;
    this.lighttpd.on('exit', () => { ended = true; });
    const deadline = Date.now() + kPatience;
    while (!(await accepts(this.port))) {
      const said = () => lastLines(output) + lastLines(path.join(this.top, 'error.log'));
      if (ended) throw new Error(`lighttpd ended at its start:\n${said()}`);
      if (Date.now() > deadline) throw new Error(`lighttpd did not answer within ${kPatience} ms:\n${said()}`);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  }

  // Stops the server (it writes out its access log) and waits until it has ended.
  async stop() {
    const lighttpd = this.lighttpd;
    if (!lighttpd) return;
    this.lighttpd = null;
    if (lighttpd.exitCode !== null || lighttpd.signalCode !== null) return;
    const ended = new Promise((resolve) => lighttpd.on('exit', resolve));
    lighttpd.kill('SIGTERM');
    const late = new Promise((resolve) => setTimeout(resolve, kPatience, 'late'));
    if (await Promise.race([ended, late]) === 'late') {
      lighttpd.kill('SIGKILL');
      throw new Error(`lighttpd did not stop within ${kPatience} ms`);
    }
  }

  // The first class folder's address on the server (ending in "/"), and each one's.
  get url() { return this.classUrl(this.classes[0]); }
  classUrl(klas) { return `http://127.0.0.1:${this.port}/klasmap/${klas}/`; }
  get folder() { return this.folderOf(this.classes[0]); }
  folderOf(klas) { return path.join(this.top, 'www/klasmap', klas); }

  // A class folder's files on the server's disk, name → bytes.
  files(klas = this.classes[0]) {
    const folder = this.folderOf(klas);
    const files = {};
    for (const name of fs.readdirSync(folder))
      if (fs.statSync(path.join(folder, name)).isFile()) files[name] = fs.readFileSync(path.join(folder, name));
    return files;
  }

  // A file put into a class folder as the server's own.
  putFile(name, bytes, klas = this.classes[0]) {
    fs.writeFileSync(path.join(this.folderOf(klas), name), bytes);
  }

  // The requests it answered, one line each ('127.0.0.1 piet "PUT /klasmap/3b/X.geg HTTP/1.1" 201'):
  // all of them once it has stopped (it writes its log about once a second).
  requests() {
    const log = path.join(this.top, 'access.log');
    return fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter((line) => line) : [];
  }
}

module.exports = { LocklessDavServer };
