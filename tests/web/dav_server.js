// The school's WebDAV server for the browser tests: Debian's apache2 in the
// foreground on 127.0.0.1 and a free port, on the README's configuration
// (docs/webdav/klasmap-apache.conf) filled in, with one class folder, a
// lock database, a teacher's account and pupils' accounts, all in a scratch
// folder. The server can be stopped and started again on the same port.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { scratch, freePort } = require('./test_context');

const kApache = '/usr/sbin/apache2';
const kHtpasswd = '/usr/bin/htpasswd';
const kModules = '/usr/lib/apache2/modules';
const kUrlPath = '/klasmap/3b';
const kTeacher = 'docent';
// Far beyond what apache2 takes to start on a loaded machine; the waits end
// as soon as it answers.
const kPatience = 30000;
// The account the server's children run as when the test is root (apache2
// will not serve as root).
const kServerAccount = 65534;

const password = (account) => `wachtwoord-${account}`;

function accepts(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('connect', () => { socket.destroy(); resolve(true); });
    socket.on('error', () => resolve(false));
  });
}

async function until(what, condition) {
  const deadline = Date.now() + kPatience;
  while (!(await condition())) {
    if (Date.now() > deadline) throw new Error(`apache2: ${what} after ${kPatience} ms`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

function filledConf(top) {
  const docs = path.join(__dirname, '../../docs/webdav');
  const names = { URL_PATH: kUrlPath, FOLDER: path.join(top, 'klasmap'), LOCK_DB: path.join(top, 'dav/lockdb'),
                  PASSWORDS: path.join(top, 'passwd'), TEACHER: kTeacher };
  return fs.readFileSync(path.join(docs, 'klasmap-apache.conf'), 'utf8')
    .replace(/@([A-Z_]+)@/g, (all, name) => names[name] ?? all);
}

function serverConf(top, port) {
  const modules = ['mpm_event', 'authn_core', 'authn_file', 'authz_core', 'authz_user', 'auth_basic', 'alias', 'dir',
                   'dav', 'dav_fs'];
  let conf = `ServerRoot ${top}\nServerName 127.0.0.1\nListen 127.0.0.1:${port}\n` +
    `PidFile ${top}/run/apache2.pid\nDefaultRuntimeDir ${top}/run\nErrorLog ${top}/error.log\nLogLevel warn\n` +
    'StartServers 1\nServerLimit 2\nThreadsPerChild 64\nMaxRequestWorkers 128\nKeepAliveTimeout 2\n';
  for (const module of modules) conf += `LoadModule ${module}_module ${kModules}/mod_${module}.so\n`;
  if (process.getuid() === 0) conf += `User #${kServerAccount}\nGroup #${kServerAccount}\n`;
  return `${conf}Include ${top}/klasmap.conf\n`;
}

class DavServer {
  // A server with the teacher's account and these pupils', not yet started.
  constructor(pupils) {
    this.top = scratch('dav');
    this.pupils = pupils;
    this.folder = path.join(this.top, 'klasmap');
    for (const name of ['klasmap', 'dav', 'run']) fs.mkdirSync(path.join(this.top, name));
    [kTeacher, ...pupils].forEach((account, i) => {
      const made = spawnSync(kHtpasswd, [...(i === 0 ? ['-c'] : []), '-b', '-B', '-C', '4', path.join(this.top, 'passwd'),
                                         account, password(account)], { encoding: 'utf8' });
      if (made.status !== 0) throw new Error(`htpasswd: ${made.stderr}`);
    });
    fs.writeFileSync(path.join(this.top, 'klasmap.conf'), filledConf(this.top));
    if (process.getuid() === 0) {
      fs.chmodSync(this.top, 0o701);
      for (const name of ['klasmap', 'dav']) fs.chownSync(path.join(this.top, name), kServerAccount, kServerAccount);
    }
  }

  static available() {
    return [kApache, kHtpasswd].every((program) => fs.existsSync(program)) ? '' :
      'no apache2 (Debian\'s apache2 and apache2-utils)';
  }

  // Starts the server (on the port it had, when it ran before) and waits
  // until it answers.
  async start() {
    this.port ??= await freePort();
    fs.writeFileSync(path.join(this.top, 'apache2.conf'), serverConf(this.top, this.port));
    const log = fs.openSync(path.join(this.top, 'apache2.out'), 'a');
    this.apache = spawn(kApache, ['-DFOREGROUND', '-d', this.top, '-f', path.join(this.top, 'apache2.conf')],
      { cwd: this.top, stdio: ['ignore', log, log] });
    fs.closeSync(log);
    let ended = false;
    this.apache.on('exit', () => { ended = true; });
    await until('no answer', async () => {
      if (ended) {
        const said = fs.readFileSync(path.join(this.top, 'apache2.out'), 'utf8') +
          (fs.existsSync(path.join(this.top, 'error.log')) ? fs.readFileSync(path.join(this.top, 'error.log'), 'utf8') : '');
        throw new Error(`apache2 ended at its start:\n${said}`);
      }
      return accepts(this.port);
    });
  }

  // Stops the server and waits until it has ended and its port is free.
  async stop() {
    const apache = this.apache;
    if (!apache) return;
    this.apache = null;
    if (apache.exitCode === null && apache.signalCode === null) {
      const ended = new Promise((resolve) => apache.on('exit', resolve));
      apache.kill('SIGTERM');  // apache2 ends its children itself
      await ended;
    }
    await until('still answering after it ended', async () => !(await accepts(this.port)));
  }

  // The class folder's address on the server (ending in "/").
  get url() { return `http://127.0.0.1:${this.port}${kUrlPath}/`; }

  // The class folder's files on the server's disk, name → bytes.
  files() {
    const files = {};
    for (const name of fs.readdirSync(this.folder))
      if (fs.statSync(path.join(this.folder, name)).isFile()) files[name] = fs.readFileSync(path.join(this.folder, name));
    return files;
  }

  // A file put into the class folder as the server's own.
  putFile(name, bytes) {
    const file = path.join(this.folder, name);
    fs.writeFileSync(file, bytes);
    if (process.getuid() === 0) fs.chownSync(file, kServerAccount, kServerAccount);
  }
}

// The server at the page's own address: the site's server hands every
// request below the class folder's path to apache2 as it came, and its
// answer back. `fault(request)` may answer in the server's place: a status
// ({status}), 'silent' for no answer at all, 'drop' for a connection that
// breaks, as a stopped apache2's does; or change one header of its answer
// ({header: [name, value]}).
function proxyTo(dav, fault = () => null) {
  return (request, response) => {
    const instead = fault(request);
    if (instead === 'silent') return;
    if (instead === 'drop') {
      request.socket.destroy();
      return;
    }
    if (instead && instead.status) {
      response.writeHead(instead.status, { 'Content-Type': 'text/plain' });
      response.end(`${instead.status}\n`);
      return;
    }
    const onward = http.request({ host: '127.0.0.1', port: dav.port, method: request.method, path: request.url,
                                  headers: request.headers }, (answer) => {
      const headers = { ...answer.headers };
      if (instead?.header) headers[instead.header[0].toLowerCase()] = instead.header[1];
      response.writeHead(answer.statusCode, headers);
      answer.pipe(response);
    });
    onward.on('error', () => response.socket?.destroy());
    request.pipe(onward);
  };
}

module.exports = { DavServer, proxyTo, kTeacher, kUrlPath, password, freePort, accepts };
