#pragma once
// The PC keyboard as the window sees it: ordinary characters come from text
// input (so that every keyboard layout types what its caps show); Enter,
// Backspace, Esc, Tab and the extended keys come from the key presses.
#include <SDL2/SDL_keyboard.h>

#include <optional>

#include "services/frontend.h"

namespace vm {

// The key a key press stands for, if it is not one that text input delivers.
std::optional<KeyPress> key_for_key_press(SDL_Keycode key, uint16_t modifiers);

// Whether the key press is the keypad's decimal key with Num Lock on, which
// types "." in every keyboard layout: the courseware asks for a decimal
// point, and German or Dutch layouts give that key a comma. Its text input
// is then not typed.
bool types_decimal_point(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace vm
