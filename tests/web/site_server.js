// The site served on 127.0.0.1 as a school's web server serves it: static
// files, and the extra files a case puts beside the page (name → text).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm' };

function serveSite(folder, extra) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1) || 'index.html';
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
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { serveSite };
