// Zip files of the class folder: written stored (the files are small), read
// stored or deflated, as any zip tool makes them.
'use strict';

const kCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const b of bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >>> 8);
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

// The date and time of `date` as a zip entry keeps them (MS-DOS format).
function dosDateTime(date) {
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

// The fields a stored entry's local header and its central directory record
// share, from the version needed to extract onwards: at 4 in the one, at 6
// in the other.
function setEntryFields(view, at, stamp, crc, size, nameLength) {
  view.setUint16(at, 10, true);  // version 1.0: stored
  view.setUint16(at + 6, stamp.time, true);
  view.setUint16(at + 8, stamp.date, true);
  view.setUint32(at + 10, crc, true);
  view.setUint32(at + 14, size, true);  // stored: packed and unpacked the same
  view.setUint32(at + 18, size, true);
  view.setUint16(at + 22, nameLength, true);
}

// name → bytes into the bytes of a zip file.
function makeZip(files, when = new Date()) {
  const encoder = new TextEncoder();
  const stamp = dosDateTime(when);
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, bytes] of Object.entries(files).sort(([a], [b]) => (a < b ? -1 : 1))) {
    const encodedName = encoder.encode(name);
    const crc = crc32(bytes);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034B50, true);
    setEntryFields(local, 4, stamp, crc, bytes.length, encodedName.length);
    const central = new DataView(new ArrayBuffer(46));
    central.setUint32(0, 0x02014B50, true);
    central.setUint16(4, 0x031E, true);  // made on Unix, version 3.0
    setEntryFields(central, 6, stamp, crc, bytes.length, encodedName.length);
    central.setUint32(38, (0o100644 << 16) >>> 0, true);
    central.setUint32(42, offset, true);
    locals.push(new Uint8Array(local.buffer), encodedName, bytes);
    centrals.push(new Uint8Array(central.buffer), encodedName);
    offset += 30 + encodedName.length + bytes.length;
  }
  const centralSize = centrals.reduce((sum, part) => sum + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054B50, true);
  end.setUint16(8, centrals.length / 2, true);
  end.setUint16(10, centrals.length / 2, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Blob([...locals, ...centrals, new Uint8Array(end.buffer)]);
}

// The pieces a deflated entry is handed to the decompression in: deflate
// makes at most about 1 KiB of 1 byte, and some browsers (WebKit) unpack a
// piece they are handed whole at once.
const kInflatePiece = 512;

// A deflated entry unpacked as far as `mostBytes` and no further, so that a
// small zip that unpacks to gigabytes is refused without holding them: its
// bytes go in a piece at a time as the unpacked ones are taken.
async function inflateRaw(bytes, mostBytes) {
  let given = 0;
  const pieces = new ReadableStream({
    pull(controller) {
      if (given >= bytes.length) return controller.close();
      controller.enqueue(bytes.slice(given, given + kInflatePiece));
      given += kInflatePiece;
    },
  }, { highWaterMark: 0 });
  const reader = pieces.pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > mostBytes) {
      reader.cancel().catch(() => {});
      throw new Error('een bestand is te groot');
    }
    parts.push(value);
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

// The files of a zip whose names (without folders) `accept` takes, as
// name → bytes; at most `mostFiles` entries of at most `mostBytes` each and
// `mostTotal` together. An entry is unpacked no further than the size the
// zip gives it.
async function readZip(bytes, accept, mostFiles, mostBytes, mostTotal) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at)
    if (view.getUint32(at, true) === 0x06054B50) { end = at; break; }
  if (end < 0) throw new Error('geen zip-bestand');
  const count = view.getUint16(end + 10, true);
  if (count > mostFiles) throw new Error('te veel bestanden');
  let at = view.getUint32(end + 16, true);
  const decoder = new TextDecoder();
  const files = {};
  let total = 0;
  for (let i = 0; i < count; ++i) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014B50) throw new Error('beschadigd');
    const method = view.getUint16(at + 10, true);
    const crc = view.getUint32(at + 16, true);
    const packed = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const path = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + skip;
    const name = path.split('/').pop();
    if (!accept(name)) continue;
    if (name in files) throw new Error(`${name} staat er twee keer in`);
    if (size > mostBytes) throw new Error(`${name} is te groot`);
    if ((total += size) > mostTotal) throw new Error('de bestanden zijn samen te groot');
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034B50) throw new Error('beschadigd');
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (start + packed > bytes.length) throw new Error('beschadigd');
    const data = bytes.subarray(start, start + packed);
    let content;
    if (method === 0) content = data.slice();
    else if (method === 8) content = await inflateRaw(data, size);
    else throw new Error(`${name} is gecomprimeerd op een manier die de pagina niet kent`);
    if (content.length !== size || crc32(content) !== crc) throw new Error(`${name} is beschadigd`);
    files[name] = content;
  }
  return files;
}
