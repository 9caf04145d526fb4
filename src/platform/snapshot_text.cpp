/*
 * Turns the display into plain text for comparison or reading. In text modes the characters come
 * straight from the cells; in graphics modes each 8 by 8 cell is rebuilt as a bit pattern from its
 * pixels and looked up in an index of the font's glyphs. That index is built once, at the first
 * lookup. The attributes are dumped separately as hex.
 */
#include "platform/snapshot_text.h"

#include <cstdio>
#include <unordered_map>

#include "services/screen/cp437.h"
#include "services/screen/font.h"

namespace vm {
namespace {

// Shifts the rows in from the top, so the first row ends in the highest byte and eight rows fill
// the key exactly.
uint64_t glyph_key(const Glyph& g) {
    uint64_t k = 0;
    for (uint8_t row : g) k = (k << 8) | row;
    return k;
}

// Each distinct glyph names one character: printable ASCII first, then the
// rest of the code page, so that look-alikes read back as the plain letter.
const std::unordered_map<uint64_t, uint8_t>& glyph_index() {
    static const std::unordered_map<uint64_t, uint8_t> index = [] {
        std::unordered_map<uint64_t, uint8_t> m;
        auto add = [&](int code) {
            uint64_t k = glyph_key(kFontCp437[code]);
            // emplace keeps the code added first, so the order of the loops below decides which of
            // several identical glyphs wins. Blank glyphs stay out, since an empty cell is
            // answered before the lookup.
            if (k != 0) m.emplace(k, static_cast<uint8_t>(code));
        };
        for (int c = 32; c < 127; ++c) add(c);
        for (int c = 128; c < 256; ++c) add(c);
        for (int c = 1; c < 32; ++c) add(c);
        add(127);
        return m;
    }();
    return index;
}

char32_t read_cell(const Display& display, int row, int column) {
    Glyph g{};
    int colour = 0;
    for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
            int p = display.pixel((column - 1) * 8 + b, (row - 1) * 8 + r);
            if (p == 0) continue;
            // A character has one colour on background 0; a second colour means a picture, shown
            // as a shade like any unknown pattern.
            if (colour != 0 && p != colour) return U'░';
            colour = p;
            g[r] |= static_cast<uint8_t>(0x80 >> b);
        }
    }
    if (colour == 0) return U' ';
    auto it = glyph_index().find(glyph_key(g));
    return it == glyph_index().end() ? U'░' : cp437_to_unicode(it->second);
}

}  // namespace

std::string snapshot_text(const Display& display, const SnapshotInfo& info) {
    std::string out = "mode=" + std::to_string(display.mode()) + " rows=25 cols=" + std::to_string(display.columns()) +
                      " cursor=" + std::to_string(display.cursor().row) + "," + std::to_string(display.cursor().column) +
                      " beeps=" + std::to_string(info.beeps) + "\n";
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= display.columns(); ++column) {
            char32_t c = display.is_graphics() ? read_cell(display, row, column)
                                               : cp437_to_unicode(display.cell(row, column).character);
            // Zero and the no-break space become plain spaces, so blanks look alike in every
            // snapshot.
            append_utf8(out, c == 0 || c == 0xA0 ? U' ' : c);
        }
        out += "\n";
    }
    return out;
}

std::string snapshot_attributes(const Display& display) {
    std::string out;
    char hex[4];
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            std::snprintf(hex, sizeof hex, "%02X", display.cell(row, column).attribute);
            out += hex;
            out += column < 80 ? " " : "\n";
        }
    }
    return out;
}

}  // namespace vm
