#include "support/screen_reading.h"

#include <algorithm>
#include <memory>

#include "services/screen/cp437.h"
#include "services/screen/font.h"

namespace vm::test {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCell = 8;

uint32_t brightest_channel(uint32_t rgb) { return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}); }

// The brightest channel at the centre of each screen pixel.
struct Samples {
    uint32_t at[kRows * kCell][kColumns * kCell];
    // The brightest sample of a cell.
    uint32_t brightest(int row, int column) const {
        uint32_t most = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) most = std::max(most, at[row * kCell + y][column * kCell + x]);
        return most;
    }
};

// The cell's pixel rows. A sample is lit when it is nearer the lit colour
// about it (the brightest of the cell and its neighbours) than black: where
// the window is drawn at less than two device pixels to a screen pixel, the
// sample at a pixel's centre is a blend, more of that pixel than of a
// neighbour's, and a blank cell shows the edges of its neighbours' glyphs.
Glyph cell_at(const Samples& samples, int row, int column) {
    uint32_t lit = 0;
    for (int r = std::max(0, row - 1); r <= std::min(kRows - 1, row + 1); ++r)
        for (int c = std::max(0, column - 1); c <= std::min(kColumns - 1, column + 1); ++c)
            lit = std::max(lit, samples.brightest(r, c));
    Glyph glyph{};
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            uint32_t sample = samples.at[row * kCell + y][column * kCell + x];
            if (sample > 0 && 2 * sample >= lit) glyph[y] |= static_cast<uint8_t>(0x80 >> x);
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

std::vector<std::string> screen_rows(const Image& picture, const ScreenPlace& p) {
    auto samples = std::make_unique<Samples>();
    for (int y = 0; y < kRows * kCell; ++y)
        for (int x = 0; x < kColumns * kCell; ++x)
            samples->at[y][x] = brightest_channel(picture.at(p.x + (2 * x + 1) * p.width / (2 * kColumns * kCell),
                                                             p.y + (2 * y + 1) * p.height / (2 * kRows * kCell)));
    std::vector<std::string> rows;
    for (int row = 0; row < kRows; ++row) {
        std::string cp437;
        for (int column = 0; column < kColumns; ++column) cp437 += character_of(cell_at(*samples, row, column));
        rows.push_back(cp437_to_utf8(cp437));
    }
    return rows;
}

}  // namespace vm::test
