#pragma once
// What the result screens and the teacher module share: the menu keys.
#include <string>

#include "services/services.h"

namespace vm {

// Polls until a key arrives and returns it.
std::string poll_until_key(Keyboard& keyboard);

enum class WrongKey { Ignored, Beeps };

// Polls until a key with a number value from 1 to `highest` arrives and
// returns that value. The number value of a key is its digit, 0 for any
// key but a digit; a key outside the range is ignored or beeps.
int poll_menu_choice(Services& services, int highest, WrongKey wrong);

}  // namespace vm
