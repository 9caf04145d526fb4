// The site served on 127.0.0.1 as a school's web server serves it: static
// files, and the extra files a case puts beside the page (name → text, or
// name → a function that answers every request below that name).
// The scripts in `inject` go into the page before its own, where a driver
// has no other way to run something first.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                 '.svg': 'image/svg+xml' };

function serveSite(folder, extra, inject = []) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1) || 'index.html';
    // A function under a name is a server of its own for everything below it.
    const below = Object.entries(extra).find(([top, serve]) => typeof serve === 'function' && name.startsWith(top));
    if (below) return below[1](request, response);
    if (name in extra) {
      response.writeHead(200, { 'Content-Type': 'text/plain' });
      response.end(extra[name]);
      return;
    }
    const file = path.join(folder, path.basename(name));
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      if (path.basename(file) === 'index.html' && inject.length)
        bytes = bytes.toString('utf8').replace('<head>', `<head>\n<script>${inject.join('\n')}</script>`);
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { serveSite };
