/*
 * Turns SDL key presses into KeyPress values that carry either a character or a scan code, with 0
 * in the other field. The tables are searched in order, the keypad's only with Num Lock off. A key
 * found in none gives nullopt, which leaves it to text input. The keypad's decimal key has a test
 * of its own.
 */
#include "platform/window/key_map.h"

#include <utility>

namespace vm {
namespace {

constexpr std::pair<SDL_Keycode, uint8_t> kCharacters[] = {
    {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_ESCAPE, 27}, {SDLK_TAB, 9},
};

// Extended keys and their PC scan codes.
constexpr std::pair<SDL_Keycode, uint8_t> kExtended[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},     {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79},    {SDLK_PAGEUP, 73},   {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},     {SDLK_F2, 60},       {SDLK_F3, 61},     {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},       {SDLK_F8, 66},     {SDLK_F9, 67},     {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},
};

// The keypad with Num Lock off is the cursor block of the first PC keyboards.
constexpr std::pair<SDL_Keycode, uint8_t> kKeypad[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

template <size_t N>
std::optional<uint8_t> find(const std::pair<SDL_Keycode, uint8_t> (&table)[N], SDL_Keycode key) {
    for (const auto& [k, code] : table)
        if (k == key) return code;
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> key_for_key_press(SDL_Keycode key, uint16_t modifiers) {
    if (auto c = find(kCharacters, key)) return KeyPress{*c, 0};
    if (auto scan = find(kExtended, key)) return KeyPress{0, *scan};
    // With Num Lock off, keypad 8 gives {0, 72}, the same as Up; with it on, the digit must come
    // from text input alone.
    if (!(modifiers & KMOD_NUM))
        if (auto scan = find(kKeypad, key)) return KeyPress{0, *scan};
    return std::nullopt;
}

// Goes by the key's position, since its keycode may differ between layouts.
bool types_decimal_point(SDL_Scancode scancode, uint16_t modifiers) {
    return scancode == SDL_SCANCODE_KP_PERIOD && (modifiers & KMOD_NUM);
}

}  // namespace vm
