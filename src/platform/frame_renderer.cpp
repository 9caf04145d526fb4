/*
 * Fills a Frame from the display in one of two ways: mode 0 is drawn from character cells and font
 * glyphs, the other modes pixel by pixel through a table of four colours. Blinking affects only
 * mode 0.
 */
#include "platform/frame_renderer.h"

#include <array>
#include <cstddef>

#include "services/screen/font.h"

namespace vm {
namespace {

constexpr std::array<uint32_t, 16> kCga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr std::array<std::array<uint32_t, 3>, 2> kMediumPalettes = {{
    {0x00AA00, 0xAA0000, 0xAA5500},  // palette 0: green, red, brown
    {0x55FFFF, 0xFF55FF, 0xFFFFFF},  // palette 1: cyan, magenta, white
}};

void render_text(const Display& display, bool blink_visible, Frame& frame) {
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TextCell& cell = display.cell(row, column);
            const Glyph& glyph = kFontCp437[cell.character];
            // Bit 7 of the attribute means blinking, which leaves three bits for the background:
            // 0x1E is colour 14 on colour 1. A hidden character still paints its background.
            bool hidden = (cell.attribute & 0x80) && !blink_visible;
            uint32_t fg = kCga[cell.attribute & 0x0F];
            uint32_t bg = kCga[(cell.attribute >> 4) & 0x07];
            for (int r = 0; r < 8; ++r) {
                // Rows and columns count from 1, so the cell at row 2, column 3 starts at 8 * 640
                // + 16 = 5136.
                uint32_t* out = &frame.rgb[((row - 1) * 8 + r) * 640 + (column - 1) * 8];
                // The glyph's highest bit is its leftmost pixel.
                for (int b = 0; b < 8; ++b) out[b] = (!hidden && (glyph[r] & (0x80 >> b))) ? fg : bg;
            }
        }
    }
}

}  // namespace

uint32_t cga_colour(int index) { return kCga[index & 15]; }

void render_frame(const Display& display, bool blink_visible, Frame& frame) {
    frame.width = display.width();
    frame.height = kHeight;
    // Sized before either way of drawing, since both write into rgb by index.
    frame.rgb.resize(static_cast<size_t>(frame.width) * frame.height);
    if (display.mode() == 0) {
        render_text(display, blink_visible, frame);
        return;
    }
    std::array<uint32_t, 4> colours{};
    if (display.mode() == 1) {
        const auto& p = kMediumPalettes[display.palette()];
        colours = {kCga[display.background()], p[0], p[1], p[2]};
    } else {
        // Only 0 and 1 carry a picture here; the last two entries fill up the table.
        colours = {0x000000, 0xFFFFFF, 0, 0};
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < frame.width; ++x) frame.rgb[y * frame.width + x] = colours[display.pixel(x, y) & 3];
}

}  // namespace vm
