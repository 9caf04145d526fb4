#pragma once
// A field typed key by key without echo of its own: the field shows what has
// been typed so far, Backspace takes the last character back, and Enter ends
// the typing. Characters the field does not take are ignored.
#include <string>

#include "services/input/keyboard.h"
#include "services/screen/text_screen.h"

namespace vm {

struct TypedField {
    int row;
    int column;
    int longest;  // characters kept; one more is taken back at once
    int blanks;   // how many blanks erase the field before it is shown again
    // The character to add for a typed key, or 0 when the key is not taken.
    char (*take)(char key);
};

// Waits for keys until Enter and returns the text typed. A field that takes
// digits and no letters asks the front end for a number, any other for a name.
std::string type_field(Keyboard& keyboard, TextScreen& screen, const TypedField& field);

// Letters (lower case becomes upper case) and "[", "]", "^", "_", "`".
char name_character(char key);
// Digits, the point and the slash.
char number_character(char key);

}  // namespace vm
