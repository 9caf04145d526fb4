#pragma once
// Screen modes, colours, the text cursor and printing of texts and numbers.
#include <string>
#include <string_view>

#include "services/screen/display.h"
#include "services/screen/print_end.h"

namespace vm {

class TextScreen {
public:
    TextScreen(Display& display, bool graphics_capable);

    // Mode 0, 1 or 2; anything else, or graphics on a display that cannot
    // show them, is an illegal function call (code 5).
    void set_mode(int mode);
    // A screen as the courseware starts each one: the mode, 80 columns (the
    // colours `foreground` on black in text mode, when given), no
    // function-key legend, all 25 rows, cleared.
    void new_screen(int mode, int foreground = -1);
    void set_width(int columns);
    void key_off() {}  // the function-key legend is never shown
    void set_viewport(int top_row, int bottom_row);
    void clear();

    // Mode 0: foreground 0–31 (16 and up blink), background 0–7.
    void set_colour(int foreground);
    void set_colours(int foreground, int background);
    // Mode 1: background colour and palette (only its lowest bit counts).
    void set_background_palette(int background, int palette);

    void locate(int row, int column);
    int row() const { return display_.cursor().row; }
    int column() const { return display_.cursor().column; }

    void print(std::string_view text, End end = End::Line);
    void print_number(float value, End end = End::Stay);
    void print_picture(std::string_view picture, float value, End end = End::Stay);
    void new_line();

    Display& display() { return display_; }

private:
    void put_character(unsigned char c);
    void draw_glyph(unsigned char c);
    uint8_t attribute() const;

    Display& display_;
    bool graphics_capable_;
    int top_row_ = 1;
    int bottom_row_ = kTextRows;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace vm
