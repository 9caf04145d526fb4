// The text on the program's screen for screen readers: a live region holds
// the rows of the current screen (in the graphics modes the texts the
// program printed, read back from the picture), each without its trailing
// blanks, blank rows and the picture's drawing left out. It follows the
// screen's text once it has stood for a moment, so that an animation does
// not keep a screen reader talking.
'use strict';

const kSettle = 250;  // milliseconds

// The readable rows of a snapshot's text (its first line is the header).
function readableScreenText(rows) {
  return rows.map((row) => row.replace(/[░▒▓█]/g, ' ').trimEnd()).filter((row) => row.trim() !== '').join('\n');
}

// A text that stands for kSettle replaces the region's; a drawing that
// moves over blank cells (read back as shading) changes nothing there.
let screenTextTimer;
page.screenWatchers.push((screen) => {
  const region = document.getElementById('screen-text');
  const text = readableScreenText(screen.rows);
  clearTimeout(screenTextTimer);
  if (region.textContent !== text) screenTextTimer = setTimeout(() => { region.textContent = text; }, kSettle);
});
