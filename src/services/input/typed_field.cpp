/*
 * Runs a typed field as a loop over blocking key reads: each key ends the typing, shortens the
 * text or passes through the field's own filter, and each change redraws the whole text from its
 * start.
 */
#include "services/input/typed_field.h"

namespace vm {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;

void show(TextScreen& screen, const TypedField& field, const std::string& typed, bool erase_first) {
    if (erase_first) {
        screen.locate(field.row, field.column);
        screen.print(std::string(field.blanks, ' '), End::Stay);
    }
    screen.locate(field.row, field.column);
    screen.print(typed, End::Stay);
}

}  // namespace

std::string type_field(Keyboard& keyboard, TextScreen& screen, const TypedField& field) {
    // The filter itself is probed: number_character takes '5' but not 'A', which gives Number,
    // while name_character refuses '5', which gives Name.
    Keyboard::Asking asking(keyboard, field.take('5') && !field.take('A') ? Asking::Number : Asking::Name);
    std::string typed;
    for (;;) {
        char key = keyboard.wait_key();
        if (key == kEnter) return typed;
        if (key == kBackspace) {
            if (!typed.empty()) typed.pop_back();
            // The shorter text would leave its old last character standing, so the field is
            // blanked first.
            show(screen, field, typed, true);
        } else if (char c = field.take(key)) {
            typed += c;
            bool too_long = static_cast<int>(typed.size()) > field.longest;
            if (too_long) typed.pop_back();
            show(screen, field, typed, too_long);
        }
    }
}

char name_character(char key) {
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    // In ASCII the range from 'A' to 'z' also holds the six signs between the two alphabets, of
    // which only the backslash is refused.
    return key >= 'A' && key <= 'z' && key != '\\' ? key : 0;
}

char number_character(char key) { return key >= '.' && key <= '9' ? key : 0; }

}  // namespace vm
