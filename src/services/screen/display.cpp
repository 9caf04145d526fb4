/*
 * Changes the emulated screen's cells, pixels and palette, bumping the generation counter with
 * each change so that front ends redraw. Both planes keep fixed strides whatever the mode: 80
 * cells and 640 pixels a row.
 */
#include "services/screen/display.h"

#include <algorithm>

namespace vm {

Display::Display() { select_mode(0); }

void Display::select_mode(int mode) {
    mode_ = mode;
    background_ = 0;
    palette_ = 1;
    cursor_ = TextCursor{};
    // Uses width(), so mode_ must be set first: mode 1 puts the pen at (160, 100), mode 2 at (320,
    // 100).
    pen_ = Pen{width() / 2, kHeight / 2, -1};
    fill_all(0x07);
}

const TextCell& Display::cell(int row, int column) const { return cells_[(row - 1) * 80 + (column - 1)]; }

void Display::set_cell(int row, int column, TextCell c) {
    cells_[(row - 1) * 80 + (column - 1)] = c;
    touch();
}

void Display::fill_all(uint8_t text_attribute) {
    cells_.fill(TextCell{' ', text_attribute});
    pixels_.fill(0);
    touch();
}

// Rows are 1-based and inclusive. With top equal to bottom the copy is empty and that row is just
// blanked.
void Display::scroll_up(int top_row, int bottom_row, uint8_t text_attribute) {
    if (mode_ == 0) {
        auto first = cells_.begin() + (top_row - 1) * 80;
        auto last = cells_.begin() + bottom_row * 80;
        std::copy(first + 80, last, first);
        std::fill(last - 80, last, TextCell{' ', text_attribute});
    } else {
        auto first = pixels_.begin() + (top_row - 1) * 8 * kMaxWidth;
        auto last = pixels_.begin() + bottom_row * 8 * kMaxWidth;
        std::copy(first + 8 * kMaxWidth, last, first);
        std::fill(last - 8 * kMaxWidth, last, uint8_t{0});
    }
    touch();
}

void Display::set_background_palette(int background, int palette) {
    background_ = background;
    palette_ = palette & 1;
    touch();
}

}  // namespace vm
