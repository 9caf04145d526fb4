/*
 * Prints text on the display in every mode, keeping the current colours and the scrolling window
 * itself while the cursor lives in the display. Printing goes character by character to a cell in
 * mode 0 or to an 8 × 8 glyph in the graphics modes. Line ends and wraps both pass through
 * new_line, which scrolls the window when its bottom is reached. A mode change resets colours,
 * window and cursor, so set the mode before the rest.
 */
#include "services/screen/text_screen.h"

#include "services/recovery/basic_error.h"
#include "services/screen/font.h"
#include "services/numbers/number_format.h"

namespace vm {
namespace {

void require(bool condition) {
    if (!condition) throw BasicError(kIllegalFunctionCall);
}

}  // namespace

TextScreen::TextScreen(Display& display, bool graphics_capable)
    : display_(display), graphics_capable_(graphics_capable) {}

void TextScreen::set_mode(int mode) {
    require(mode >= 0 && mode <= 2);
    require(mode == 0 || graphics_capable_);
    display_.select_mode(mode);
    foreground_ = 7;
    background_ = 0;
    top_row_ = 1;
    bottom_row_ = kTextRows;
}

void TextScreen::new_screen(int mode, int foreground) {
    set_mode(mode);
    // Mode 1 must be left out, since asking for 80 columns there would switch it to mode 2.
    if (mode != 1) set_width(80);
    // Comes before clear() so that the blank cells take the new colours. Colours exist only in
    // mode 0, so a foreground given with a graphics mode raises an error.
    if (foreground >= 0) set_colours(foreground, 0);
    key_off();
    set_viewport(1, kTextRows);
    clear();
}

void TextScreen::set_width(int columns) {
    require(columns == 80);
    if (display_.mode() == 1) set_mode(2);  // 80 columns need the high-resolution mode
}

void TextScreen::set_viewport(int top_row, int bottom_row) {
    require(top_row >= 1 && top_row <= bottom_row && bottom_row <= kTextRows);
    top_row_ = top_row;
    bottom_row_ = bottom_row;
    display_.cursor().row = top_row;
    display_.cursor().column = 1;
}

// Blanks the whole screen, not just the window, but homes the cursor to the window's top row.
void TextScreen::clear() {
    display_.fill_all(attribute());
    display_.cursor().row = top_row_;
    display_.cursor().column = 1;
}

void TextScreen::set_colour(int foreground) { set_colours(foreground, background_); }

void TextScreen::set_colours(int foreground, int background) {
    require(display_.mode() == 0 && foreground >= 0 && foreground <= 31 && background >= 0 && background <= 7);
    foreground_ = foreground;
    background_ = background;
}

void TextScreen::set_background_palette(int background, int palette) {
    require(display_.mode() == 1 && background >= 0 && background <= 15 && palette >= 0 && palette <= 255);
    display_.set_background_palette(background, palette);
}

void TextScreen::locate(int row, int column) {
    require(row >= 1 && row <= kTextRows && column >= 1 && column <= display_.columns());
    display_.cursor().row = row;
    display_.cursor().column = column;
}

// Foreground 20 on background 1 gives 0x80 | 0x10 | 0x04 = 0x94: blinking red on blue.
uint8_t TextScreen::attribute() const {
    int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<uint8_t>(blink | (background_ << 4) | (foreground_ & 15));
}

void TextScreen::new_line() {
    display_.cursor().column = 1;
    if (display_.cursor().row < bottom_row_) {
        ++display_.cursor().row;
    } else {
        display_.scroll_up(top_row_, bottom_row_, attribute());
    }
}

void TextScreen::print(std::string_view text, End end) {
    int room = display_.columns() - display_.cursor().column + 1;
    // A text that does not fit moves to a fresh line whole. At column 75 of 80 there is room for 6
    // characters, so 7 start a new line; from column 1 a longer text simply wraps.
    if (display_.cursor().column != 1 && static_cast<int>(text.size()) > room) new_line();
    for (unsigned char c : text) put_character(c);
    if (end == End::Line) new_line();
}

void TextScreen::print_number(float value, End end) { print(printed_number(value), end); }

void TextScreen::print_picture(std::string_view picture, float value, End end) {
    print(format_picture(picture, value), end);
}

void TextScreen::put_character(unsigned char c) {
    // Wrapping is put off until another character comes, so the column may rest at 81. A text that
    // exactly fills the row and ends its line thus moves down once, without a blank row.
    if (display_.cursor().column > display_.columns()) new_line();  // a full row wraps before the next character
    if (display_.is_graphics()) {
        draw_glyph(c);
    } else {
        display_.set_cell(display_.cursor().row, display_.cursor().column, TextCell{c, attribute()});
    }
    ++display_.cursor().column;
}

void TextScreen::draw_glyph(unsigned char c) {
    const Glyph& glyph = kFontCp437[c];
    uint8_t colour = static_cast<uint8_t>(display_.highest_colour());
    int x0 = (display_.cursor().column - 1) * 8;
    int y0 = (display_.cursor().row - 1) * 8;
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) display_.set_pixel(x0 + b, y0 + r, (glyph[r] & (0x80 >> b)) ? colour : 0);
    display_.touch();
}

}  // namespace vm
