// The two WebDAV servers of the server cases (dav_server.js and
// lockless_dav_server.js), asked from a page as the page's class folder
// asks them, with the login (a page on another host asks beforehand
// without, CORS), the answers readable, a read without the login refused,
// the DAV class each says (locks or none), and a write with a stale ETag
// refused (412) while one with the file's own ETag is taken.
'use strict';
const { check, kTimeout, onEveryEngine } = require('../test_context');
const { DavServer, proxyTo, password } = require('../dav_server');
const { LocklessDavServer } = require('../lockless_dav_server');

// One request of the page's fetch, bounded and past the browser's cache (which may otherwise answer a
// GET from an earlier answer with a login): its status, the headers asked for and the text; 'no answer' when none came.
function fetchInThePage(tab, url, init, headerNames = []) {
  return tab.evaluate(async (address, request, names, timeout) => {
    try {
      const answer = await fetch(address, { ...request, mode: 'cors', cache: 'no-store', credentials: 'omit',
                                            signal: AbortSignal.timeout(timeout) });
      const headers = Object.fromEntries(names.map((name) => [name, answer.headers.get(name)]));
      return { status: answer.status, ...headers, text: await answer.text() };
    } catch (error) {
      return { status: `no answer: ${error.message}` };
    }
  }, url, init, headerNames, kTimeout / 4);
}

// What the page sees of the server, as the pupil `authorization` logs in.
async function askFromThePage(tab, folder, authorization) {
  const login = { Authorization: authorization };
  const index = `${folder}datasort.asc`;
  const seen = {};
  seen.options = await fetchInThePage(tab, folder, { method: 'OPTIONS', headers: login }, ['DAV']);
  seen.read = await fetchInThePage(tab, index, { headers: login }, ['ETag']);
  seen.stale = await fetchInThePage(tab, index, { method: 'PUT', headers: { ...login, 'If-Match': '"0"' }, body: 'OUD\r\n' });
  seen.fresh = await fetchInThePage(tab, index, { method: 'PUT', headers: { ...login, 'If-Match': seen.read.ETag },
                                                  body: 'JANSEN\r\nPIET\r\n' }, ['ETag']);
  seen.withoutLogin = await fetchInThePage(tab, index, {});
  return seen;
}

// The ways a page reaches a server: Apache at the page's address (the
// site's server hands it on, as the page's cases have it), the lock-less
// one so and from another host (CORS with the login).
const kWays = [
  { name: 'apache', locks: true, start: () => new DavServer(['piet']), proxied: true },
  { name: 'lockless', locks: false, start: () => new LocklessDavServer(['piet']), proxied: true },
  { name: 'lockless from another host', locks: false,
    start: (s) => new LocklessDavServer(['piet'], { pageOrigin: s.url.replace(/\/$/, '') }), proxied: false },
];

module.exports = {
  'dav-servers-answer-the-page': onEveryEngine(async (s) => {
    s.serve['leeg.html'] = '';
    const tab = await s.browser.newPage();
    await tab.goto(`${s.url}leeg.html`);
    for (const way of kWays) {
      const server = way.start(s);
      await server.start();
      try {
        const proxy = `klasmap-${kWays.indexOf(way)}/`;
        s.serve[proxy] = (request, response) => {
          request.url = request.url.replace(`/${proxy}`, '/klasmap/3b/');
          proxyTo(server)(request, response);
        };
        const folder = way.proxied ? `${s.url}${proxy}` : server.url;
        // A second old: Apache's ETag of a file written within the second is weak, which no If-Match matches.
        server.putFile('datasort.asc', 'JANSEN\r\n');
        await new Promise((resolve) => setTimeout(resolve, 1100));
        const seen = await askFromThePage(tab, folder, `Basic ${Buffer.from(`piet:${password('piet')}`).toString('base64')}`);
        const kind = way.name;
        console.log(`${kind}: ${JSON.stringify(seen)}`);
        check(seen.options.status === 200, `${kind}: OPTIONS: ${seen.options.status}`);
        const classes = (seen.options.DAV || '').split(',').map((c) => c.trim());
        check(classes.includes('1') && classes.includes('2') === way.locks,
          `${kind}: DAV ${seen.options.DAV}, ${way.locks ? 'with' : 'without'} locks wanted`);
        check(seen.read.status === 200 && seen.read.text === 'JANSEN\r\n' && /^"/.test(seen.read.ETag || ''),
          `${kind}: the read: ${JSON.stringify(seen.read)}`);
        check(seen.stale.status === 412, `${kind}: a write with a stale ETag: ${seen.stale.status}`);
        check(seen.fresh.status === 204, `${kind}: a write with the file's ETag: ${seen.fresh.status}`);
        check(seen.withoutLogin.status === 401, `${kind}: a read without a login: ${seen.withoutLogin.status}`);
        check(server.files()['datasort.asc'].toString() === 'JANSEN\r\nPIET\r\n', `${kind}: the index on the server's disk`);
      } finally {
        await server.stop();
      }
      if (!way.locks) {
        // Every request but the OPTIONS (a page on another host asks beforehand too) as the log has it.
        const index = 'datasort.asc HTTP/1.1"';
        const logged = server.requests().filter((line) => !line.includes('"OPTIONS '));
        const expected = [`piet "GET /klasmap/3b/${index} 200`, `piet "PUT /klasmap/3b/${index} 412`,
                          `piet "PUT /klasmap/3b/${index} 204`, `- "GET /klasmap/3b/${index} 401`];
        check(logged.length === expected.length && logged.every((line, i) => line.endsWith(expected[i])),
          `${way.name}: its access log: ${server.requests().join('\n')}`);
      }
    }
  }),
};
