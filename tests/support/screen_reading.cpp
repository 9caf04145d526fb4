#include "support/screen_reading.h"

#include "services/screen/cp437.h"
#include "services/screen/font.h"

namespace vm::test {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCell = 8;

// The cell's pixel rows, sampled at the centre of each screen pixel.
Glyph cell_at(const Image& picture, const ScreenPlace& p, int row, int column) {
    Glyph glyph{};
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            int sx = p.x + (2 * (column * kCell + x) + 1) * p.width / (2 * kColumns * kCell);
            int sy = p.y + (2 * (row * kCell + y) + 1) * p.height / (2 * kRows * kCell);
            if (picture.at(sx, sy) != 0x000000) glyph[y] |= static_cast<uint8_t>(0x80 >> x);
        }
    }
    return glyph;
}

// The character of a glyph, the printable ASCII ones first (the blank
// glyph is the space's, not that of 0 or 255).
char character_of(const Glyph& glyph) {
    for (int c = 32; c < 127; ++c)
        if (kFontCp437[c] == glyph) return static_cast<char>(c);
    for (int c = 0; c < 256; ++c)
        if (kFontCp437[c] == glyph) return static_cast<char>(c);
    return '?';
}

}  // namespace

std::vector<std::string> screen_rows(const Image& picture, const ScreenPlace& place) {
    std::vector<std::string> rows;
    for (int row = 0; row < kRows; ++row) {
        std::string cp437;
        for (int column = 0; column < kColumns; ++column) cp437 += character_of(cell_at(picture, place, row, column));
        rows.push_back(cp437_to_utf8(cp437));
    }
    return rows;
}

}  // namespace vm::test
