// The enlarged 1/10 mm vernier in rows 141–158, for lesson 2's scale of 10
// pixels a millimetre: ten divisions of 19 pixels (19 mm), the zero mark in
// column 115, the marks hanging from the top row so that they meet the main
// scale's edge, their figures 0 to 10 below them, and the plate's outline.
// Columns 88–97 and 325–334 stay black: the lesson's images wipe the
// vernier's old place with them.
#include <string>

#include "caliper_drawing.h"
#include "services/screen/image_buffer.h"

namespace vm::caliper {
namespace {

constexpr int kTop = 141;
constexpr int kBottom = 158;
constexpr int kZeroMark = 115;
constexpr int kDivision = 19;
constexpr int kLeftEdge = 98;
constexpr int kRightEdge = 324;
constexpr int kFigureTop = 150;

// A scratch cell row for the figures: printed there, taken up and put down
// where they belong, so that they can stand at any pixel.
constexpr int kScratchRow = 24;

void figure(TextScreen& screen, Graphics& graphics, int value, int centre_x) {
    std::string text = std::to_string(value);
    int width = 8 * static_cast<int>(text.size());
    int scratch_top = 8 * (kScratchRow - 1);
    screen.locate(kScratchRow, 1);
    screen.print(text, End::Stay);
    ImageBuffer cell((ImageBuffer::size_for(width, 8) + 1) / 2);
    capture(graphics.display(), cell, 0, scratch_top, width - 1, scratch_top + 7);
    graphics.filled_box(0, scratch_top, width - 1, scratch_top + 7, 0);
    // A glyph's ink covers columns 0–6 of its cell.
    paste(graphics.display(), cell, centre_x - (width - 1) / 2, kFigureTop, PasteMode::Xor);
}

}  // namespace

void draw_enlarged_vernier(TextScreen& screen, Graphics& graphics) {
    for (int k = 0; k <= 10; ++k) {
        int x = kZeroMark + kDivision * k;
        int length = k % 10 == 0 ? 8 : k == 5 ? 7 : 6;
        graphics.line(x, kTop, x, kTop + length - 1);
        figure(screen, graphics, k, x);
    }
    graphics.line(kLeftEdge, kTop, kLeftEdge, kBottom);
    graphics.line(kLeftEdge, kBottom, kRightEdge, kBottom);
    graphics.line(kRightEdge, kBottom, kRightEdge, kTop);
}

}  // namespace vm::caliper
