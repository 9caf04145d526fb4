// The PC keys the web page hands the program for the key presses the browser
// reports (KeyboardEvent.key): the same keys as the window's.
#include "platform/web/web_key_map.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

struct Case {
    std::string key;
    std::optional<KeyPress> expected;
};

std::string describe(std::optional<KeyPress> k) {
    return k ? std::to_string(k->character) + "/" + std::to_string(k->scan) : "none";
}

TEST(WebKeyMap, ControlKeysAreCharactersAndTheCursorAndFunctionKeysHaveTheirPcScanCodes) {
    const Case cases[] = {
        {"Enter", KeyPress{13, 0}},   {"Backspace", KeyPress{8, 0}},   {"Escape", KeyPress{27, 0}},
        {"Tab", KeyPress{9, 0}},      {"ArrowUp", KeyPress{0, 'H'}},   {"ArrowDown", KeyPress{0, 'P'}},
        {"ArrowLeft", KeyPress{0, 'K'}}, {"ArrowRight", KeyPress{0, 'M'}}, {"Home", KeyPress{0, 71}},
        {"End", KeyPress{0, 79}},     {"PageUp", KeyPress{0, 73}},     {"PageDown", KeyPress{0, 81}},
        {"Insert", KeyPress{0, 82}},  {"Delete", KeyPress{0, 83}},     {"F1", KeyPress{0, ';'}},
        {"F10", KeyPress{0, 'D'}},    {"F11", KeyPress{0, 133}},       {"F12", KeyPress{0, 134}},
        // The keypad's decimal key with Num Lock on types a point in every layout.
        {"NumpadDecimal", KeyPress{'.', 0}},
        // Text and the keys the courseware has no use for are not named keys.
        {"a", std::nullopt},          {" ", std::nullopt},             {"Shift", std::nullopt},
        {"Dead", std::nullopt},       {"F13", std::nullopt},           {"enter", std::nullopt},
    };
    for (const Case& c : cases) {
        auto key = key_for_web_key(c.key);
        bool same = key.has_value() == c.expected.has_value() &&
                    (!key || (key->character == c.expected->character && key->scan == c.expected->scan));
        EXPECT_TRUE(same) << c.key << ": " << describe(key) << " instead of " << describe(c.expected);
    }
}

TEST(WebKeyMap, TypedTextIsOneCharacterInTheUsersLayoutWithoutControlOrMeta) {
    const struct {
        std::string key;
        bool control_or_meta;
        bool text;
    } cases[] = {
        {"a", false, true},     {"J", false, true},  {" ", false, true},      {"é", false, true},
        {"€", false, true},     {"a", true, false},  {"Enter", false, false}, {"ArrowUp", false, false},
        {"Dead", false, false}, {"", false, false},  {"ab", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_typed_text(c.key, c.control_or_meta), c.text) << c.key;
}

}  // namespace
}  // namespace vm
