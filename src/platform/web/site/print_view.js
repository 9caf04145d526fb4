// Printouts in the page: the printed text as the printer lays it out, one
// sheet of 80 columns after the other, with the browser's print dialog
// (the school's printers, or PDF) and the exact bytes as a .prn file.
// While the view is open the page carries the printout's own title, which
// the browser prints in the page's header and names a PDF after.
'use strict';

const kPageTitle = document.title;

function showPrintout(text, bytes, title, file) {
  const view = document.getElementById('print-view');
  const sheets = document.getElementById('print-sheets');
  sheets.replaceChildren(...text.split('\f').map((sheet) => {
    const element = document.createElement('pre');
    element.className = 'sheet';
    element.textContent = sheet;
    return element;
  }));
  document.getElementById('print-title').textContent = `Afdruk: ${title}`;
  document.title = title;
  const link = document.getElementById('print-download');
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = file;
  view.hidden = false;
  document.getElementById('print-close').focus();
  // After the program's call has returned: the dialog holds the page while it is open.
  setTimeout(() => window.print(), 0);
}

// Back to the program, which has its keys again.
function closePrintout() {
  document.getElementById('print-view').hidden = true;
  document.title = kPageTitle;
  document.getElementById('screen').focus();
}

document.getElementById('print-again').addEventListener('click', () => window.print());
document.getElementById('print-close').addEventListener('click', closePrintout);
