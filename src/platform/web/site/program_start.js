// Starts the program, velmorante.js and its .wasm, from the server or from
// the service worker's copy of the site (service_worker.js), which it
// registers, once browser_check.js finds the browser fit for it. A page opened as a file, or a program that does not load (a
// filter that blocks .wasm files, a server that lacks them), says why and
// what to do instead of leaving the picture black.
'use strict';

const kCannotStart = {
  file: 'Deze pagina is als bestand geopend (file://). Zo kan de browser het programma niet laden: ' +
    'de pagina moet van een webserver komen.',
  load: 'Het programma kon niet worden geladen. Misschien houdt een filter van de school de bestanden ' +
    'velmorante.js of velmorante.wasm tegen, of staan ze niet op de webserver.',
};

function cannotStart(why) {
  document.getElementById('cannot-start-why').textContent = why;
  document.getElementById('cannot-start').hidden = false;
  document.getElementById('screen').hidden = true;
  document.getElementById('focus-hint').hidden = true;
  // The controls would do nothing without the program.
  document.getElementById('controls').style.display = 'none';
}

function startProgram() {
  if (location.protocol === 'file:') {
    cannotStart(kCannotStart.file);
    return;
  }
  // Before the first frame an abort is a program that did not load; after
  // it, the program's own end.
  Module.onAbort = (what) => {
    if (page.frames === 0) cannotStart(kCannotStart.load);
    else page.ended(-1);
    console.warn(`the program stopped: ${what}`);
  };
  const program = document.createElement('script');
  program.src = 'velmorante.js';
  program.onerror = () => cannotStart(kCannotStart.load);
  document.body.append(program);
  if ('serviceWorker' in navigator)
    window.addEventListener('load', () => navigator.serviceWorker.register('service_worker.js').catch(() => {}));
}
