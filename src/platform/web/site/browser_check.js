// What the page needs of the browser, looked at before the program starts.
// A browser without what the program cannot do without gets a Dutch message
// in the picture's place, and the program is not started (it would only
// leave the picture black); one without what a single control needs gets a
// Dutch note of what does not work in it. The program starts from here
// (program_start.js), the page's last script. Written for old browsers too,
// so that they can still show the message.
'use strict';

var kBrowserNeeds = [
  { what: 'WebAssembly', has: function () { return typeof WebAssembly === 'object'; } },
  { what: 'nieuwere JavaScript (async, ?. en ??=)', has: function () {
    try {
      new Function('async function f(a) { a ??= {}; return a?.b; }');
      return true;
    } catch (e) {
      return false;
    }
  } },
  { what: 'tekenen op een canvas', has: function () {
    return Boolean(document.createElement('canvas').getContext('2d'));
  } },
];

var kBrowserLimits = [
  { note: '"Klasmap laden (zip)" neemt in deze browser alleen een zip zonder compressie, zoals ' +
      '"Klasmap downloaden (zip)" die maakt: de browser kan geen zip uitpakken.', has: function () {
    try {
      new DecompressionStream('deflate-raw');
      return true;
    } catch (e) {
      return false;
    }
  } },
  { note: 'Een leraarscode uit een instellingenbestand kan deze browser niet controleren (hij kent geen ' +
      '"import maps").', has: function () {
    return typeof HTMLScriptElement.supports === 'function' && HTMLScriptElement.supports('importmap');
  } },
];

// The missing needs and the notes of the missing extras, also for the browser tests.
var browserCheck = {
  missing: kBrowserNeeds.filter(function (need) { return !need.has(); }).map(function (need) { return need.what; }),
  notes: kBrowserLimits.filter(function (limit) { return !limit.has(); }).map(function (limit) { return limit.note; }),
};

(function () {
  var shown = document.getElementById('browser-check');
  if (browserCheck.missing.length > 0) {
    shown.textContent = 'Het lesprogramma werkt niet in deze browser: ' + browserCheck.missing.join(', ') +
      ' ontbreekt. Open deze pagina in een recente versie van Chrome, Edge, Firefox of Safari.';
    shown.className = 'unusable';
    shown.hidden = false;
    // The picture and the controls would do nothing without the program.
    document.getElementById('picture').style.display = 'none';
    document.getElementById('controls').style.display = 'none';
    return;
  }
  if (browserCheck.notes.length > 0) {
    shown.textContent = 'Let op: ' + browserCheck.notes.join(' ');
    shown.hidden = false;
  }
  startProgram();  // program_start.js
})();
