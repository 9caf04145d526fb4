// The PC keys the window hands the program for the key presses it sees.
#include "platform/window/key_map.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// One key press and the PC key expected for it; no value means that the press itself must yield no
// key.
struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    std::optional<KeyPress> expected;
};

// Writes a key as character/scan in numbers, such as 0/72 for the up arrow, because many of these
// characters cannot be printed.
std::string describe(std::optional<KeyPress> k) {
    return k ? std::to_string(k->character) + "/" + std::to_string(k->scan) : "none";
}

TEST(KeyMap, ControlKeysAreCharactersAndTheCursorAndFunctionKeysHaveTheirPcScanCodes) {
    // A key has either a character with scan 0 or character 0 with a scan code. Some scan codes
    // are written as the letter with the same number: 'H' is 72 and ';' is 59.
    const Case cases[] = {
        {SDLK_RETURN, 0, KeyPress{13, 0}},   {SDLK_KP_ENTER, 0, KeyPress{13, 0}},  {SDLK_BACKSPACE, 0, KeyPress{8, 0}},
        {SDLK_ESCAPE, 0, KeyPress{27, 0}},   {SDLK_TAB, 0, KeyPress{9, 0}},        {SDLK_UP, 0, KeyPress{0, 'H'}},
        {SDLK_DOWN, 0, KeyPress{0, 'P'}},    {SDLK_LEFT, 0, KeyPress{0, 'K'}},     {SDLK_RIGHT, 0, KeyPress{0, 'M'}},
        {SDLK_HOME, 0, KeyPress{0, 71}},     {SDLK_END, 0, KeyPress{0, 79}},       {SDLK_PAGEUP, 0, KeyPress{0, 73}},
        {SDLK_PAGEDOWN, 0, KeyPress{0, 81}}, {SDLK_INSERT, 0, KeyPress{0, 82}},    {SDLK_DELETE, 0, KeyPress{0, 83}},
        {SDLK_F1, 0, KeyPress{0, ';'}},      {SDLK_F10, 0, KeyPress{0, 'D'}},      {SDLK_F11, 0, KeyPress{0, 133}},
        {SDLK_F12, 0, KeyPress{0, 134}},
        // The keypad: digits by text input with Num Lock on, the cursor block without it.
        {SDLK_KP_8, KMOD_NUM, std::nullopt}, {SDLK_KP_8, 0, KeyPress{0, 'H'}},     {SDLK_KP_PERIOD, 0, KeyPress{0, 83}},
        // Ordinary keys come as text input, not here.
        {SDLK_a, 0, std::nullopt},           {SDLK_SPACE, 0, std::nullopt},        {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    for (const Case& c : cases) {
        auto key = key_for_key_press(c.key, c.modifiers);
        // First both must be present or both absent; only then are the fields compared. The test
        // on key keeps an absent value from being read, and the first half guarantees that the
        // expected one is present as well.
        bool same = key.has_value() == c.expected.has_value() &&
                    (!key || (key->character == c.expected->character && key->scan == c.expected->scan));
        EXPECT_TRUE(same) << SDL_GetKeyName(c.key) << ": " << describe(key) << " instead of " << describe(c.expected);
    }
}

TEST(KeyMap, TheKeypadsDecimalKeyTypesAPointWithNumLockOnWhateverItsLayoutSays) {
    // The key is given by its scancode, its place on the keyboard, since the keycode follows the
    // layout and may be a comma there.
    struct PointCase {
        SDL_Scancode scancode;
        uint16_t modifiers;
        bool point;
    };
    // Num Lock is looked for among the modifiers, so Shift held with it changes nothing. The point
    // and comma of the main keyboard and another keypad key must not count, even with Num Lock on.
    const PointCase cases[] = {
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, true},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM | KMOD_LSHIFT, true},
        {SDL_SCANCODE_KP_PERIOD, 0, false},  // Delete, as key_for_key_press gives it
        {SDL_SCANCODE_PERIOD, KMOD_NUM, false},
        {SDL_SCANCODE_COMMA, KMOD_NUM, false},
        {SDL_SCANCODE_KP_5, KMOD_NUM, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(types_decimal_point(c.scancode, c.modifiers), c.point) << SDL_GetScancodeName(c.scancode) << " "
                                                                          << c.modifiers;
}

}  // namespace
}  // namespace vm
