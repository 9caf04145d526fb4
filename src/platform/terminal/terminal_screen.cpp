/*
 * Keeps a copy of the rows last written and returns only the escape sequences and text that differ
 * from it. The caller must write the returned bytes, since the copy is updated at once.
 */
#include "platform/terminal/terminal_screen.h"

#include "services/screen/cp437.h"

namespace vm {
namespace {

std::string position(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

// The row as UTF-8, without its trailing blanks.
std::string row_text(const Display& display, int row) {
    std::string text;
    for (int column = 1; column <= display.columns(); ++column) {
        uint8_t c = display.cell(row, column).character;
        append_utf8(text, c == 0 ? U' ' : cp437_to_unicode(c));
    }
    // For a blank row the search gives npos, and npos + 1 is 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

std::string TerminalScreen::update(const Display& display) {
    std::string out;
    if (!shown_) {
        shown_.emplace();
        out += "\x1b[H\x1b[2J";
    }
    for (int row = 1; row <= kTextRows; ++row) {
        std::string text = row_text(display, row);
        std::string& shown = (*shown_)[row - 1];
        if (text == shown) continue;
        // The erase at the end removes what a longer old row left behind.
        out += position(row, 1) + text + "\x1b[K";
        shown = text;
    }
    return out + position(display.cursor().row, display.cursor().column);
}

}  // namespace vm
