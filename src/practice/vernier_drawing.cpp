/*
 * Draws the practice vernier and its two arrows pixel by pixel under the main scale.
 * vernier_marks() works out where the marks fall, and the body, marks and figures are all placed
 * from those positions. The arrows have their own bands of rows above and below the vernier, so
 * redrawing the vernier leaves them standing and erase_arrows() must be called separately.
 */
#include "practice/vernier_drawing.h"

#include <string>

#include "lesson_vernier/main_scale.h"
#include "services/screen/font.h"

namespace vm {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kUpperArrowTop = 9;
constexpr int kUpperArrowTip = 22;
constexpr int kLowerArrowTip = 60;
constexpr int kLowerArrowBottom = 72;
constexpr int kArrowHead = 4;

// The font's glyphs at any pixel, centred on column `x`: the vernier's
// figures stand under their marks, not on the text grid.
void draw_figure(Display& display, int x, int top, const std::string& digits) {
    // The font's digits are inked in their first seven columns.
    int left = x - (kGlyphWidth * static_cast<int>(digits.size()) - 1) / 2;
    // For "10" the left edge is x - 7 and the ink runs to x + 7; for a single digit it runs from x
    // - 3 to x + 3.
    for (size_t i = 0; i < digits.size(); ++i) {
        const Glyph& glyph = kFontCp437[static_cast<unsigned char>(digits[i])];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (glyph[row] & (0x80 >> column))
                    display.set_pixel(left + kGlyphWidth * static_cast<int>(i) + column, top + row, kWhitePixel);
    }
}

}  // namespace

void draw_vernier(Graphics& g, const VernierKind& kind, int reading) {
    // Wipes the full width, since the body may have stood anywhere along the scale.
    g.filled_box(0, kVernierTopY, 639, kVernierBottomY, kBlackPixel);
    VernierMarks marks = vernier_marks(kind, reading);
    int left = marks.x.front() - kBodyMargin;
    int right = marks.x.back() + kBodyMargin;
    g.line(left, kVernierTopY, left, kVernierBottomY, kWhitePixel);
    g.line(right, kVernierTopY, right, kVernierBottomY, kWhitePixel);
    g.line(left, kVernierBottomY, right, kVernierBottomY, kWhitePixel);
    // N divisions have N + 1 marks, so the last one is included.
    for (int k = 0; k <= kind.divisions; ++k) {
        bool figured = k % kind.figure_every == 0;
        g.line(marks.x[k], kVernierTopY, marks.x[k], figured ? kLongMarkBottomY : kShortMarkBottomY, kWhitePixel);
        // With a figure at every second mark, mark 14 gets the figure 7.
        if (figured) draw_figure(g.display(), marks.x[k], kFigureTopY, std::to_string(k / kind.figure_every));
    }
}

void point_at_scale_mark(Graphics& g, int millimetres) {
    int x = scale_mark_x(millimetres);
    g.line(x, kUpperArrowTop, x, kUpperArrowTip, kWhitePixel);
    g.line(x - kArrowHead, kUpperArrowTip - kArrowHead, x, kUpperArrowTip, kWhitePixel);
    g.line(x + kArrowHead, kUpperArrowTip - kArrowHead, x, kUpperArrowTip, kWhitePixel);
}

void point_at_vernier_mark(Graphics& g, const VernierMarks& marks, int mark) {
    // Unlike the indexing in draw_vernier(), at() throws for a mark the vernier doesn't have.
    int x = marks.x.at(mark);
    g.line(x, kLowerArrowTip, x, kLowerArrowBottom, kWhitePixel);
    g.line(x - kArrowHead, kLowerArrowTip + kArrowHead, x, kLowerArrowTip, kWhitePixel);
    g.line(x + kArrowHead, kLowerArrowTip + kArrowHead, x, kLowerArrowTip, kWhitePixel);
}

void erase_arrows(Graphics& g) {
    // Both boxes cover their arrow's full height, head included, and stay clear of the vernier's
    // own rows.
    g.filled_box(0, kUpperArrowTop, 639, kUpperArrowTip, kBlackPixel);
    g.filled_box(0, kLowerArrowTip, 639, kLowerArrowBottom, kBlackPixel);
}

}  // namespace vm
