// The picture on the page: the frame in the largest 4:3 rectangle the page
// has room for, drawn at the display's own pixels as the window's `sharp`
// scaling draws it, so that every pixel of the frame comes out the same:
// the frame is scaled up by a whole multiple (nearest neighbours), then
// linearly to the rectangle, so that only the device pixels at a frame
// pixel's edge are blends. The multiple is the largest that fits, and at
// least large enough that every frame pixel keeps one device pixel of its
// own (1366 × 768 at scale 1: 970 device pixels for 640, a multiple of 3);
// where the rectangle is a whole multiple, nothing is blended at all. The
// canvas lies on whole device pixels, so that the browser scales it no more.
'use strict';

// The most a frame pixel is multiplied, which bounds the canvas between.
const kMostMultiple = 8;

// The multiple for `count` frame pixels shown on `length` device pixels:
// every frame pixel has one device pixel unblended when the multiple k
// leaves k − 1 of its k pixels of the multiplied frame to whole samples,
// k − 1 ≥ k · count / length.
function sharpMultiple(count, length) {
  const scale = length / count;
  if (scale <= 1 || Number.isInteger(scale)) return Math.max(1, Math.floor(scale));
  return Math.min(kMostMultiple, Math.max(Math.floor(scale), Math.ceil(scale / (scale - 1))));
}

const picture = { between: null };

// Where the picture goes: its device pixels, and its place in the area's
// CSS pixels, on whole device pixels.
function picturePlace(area, ratio) {
  const box = area.getBoundingClientRect();
  let width = Math.floor(box.width * ratio);
  let height = Math.floor(box.height * ratio);
  if (width * 3 > height * 4) width = Math.floor(height * 4 / 3); else height = Math.floor(width * 3 / 4);
  const left = Math.round(box.left * ratio + (box.width * ratio - width) / 2) - box.left * ratio;
  const top = Math.round(box.top * ratio + (box.height * ratio - height) / 2) - box.top * ratio;
  return { width, height, left: left / ratio, top: top / ratio };
}

function drawPicture() {
  const frame = document.getElementById('frame');
  const screen = document.getElementById('screen');
  const ratio = window.devicePixelRatio || 1;
  const place = picturePlace(document.getElementById('picture'), ratio);
  if (place.width < 1 || place.height < 1) return;
  if (screen.width !== place.width || screen.height !== place.height) {
    screen.width = place.width;
    screen.height = place.height;
  }
  Object.assign(screen.style, { width: `${place.width / ratio}px`, height: `${place.height / ratio}px`,
                                left: `${place.left}px`, top: `${place.top}px` });
  const across = sharpMultiple(frame.width, place.width);
  const down = sharpMultiple(frame.height, place.height);
  picture.between ??= document.createElement('canvas');
  const between = picture.between;
  if (between.width !== frame.width * across || between.height !== frame.height * down) {
    between.width = frame.width * across;
    between.height = frame.height * down;
  }
  const multiplied = between.getContext('2d');
  multiplied.imageSmoothingEnabled = false;
  multiplied.drawImage(frame, 0, 0, between.width, between.height);
  const context = screen.getContext('2d');
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';  // linear, one step
  context.drawImage(between, 0, 0, screen.width, screen.height);
}
