// A menu table: its choices printed every second row in their colours, and
// only a choice's own key choosing it.
#include "services/menu_table.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/fake_frontend.h"

namespace vm {
namespace {

using Action = int (*)();

constexpr MenuChoice<Action> kChoices[] = {
    {'1', "1. Een.", cga::kLightRed, [] { return 1; }},
    {'2', "2. Twee.", cga::kYellow, [] { return 2; }},
    {'4', "4. Vier.", cga::kLightGreen + cga::kBlink, [] { return 4; }},
};
constexpr Menu<Action> kMenu{7, 3, kChoices};
// Their cells: light red, yellow, and blinking light green, on black.
constexpr uint8_t kAttributes[] = {0x0C, 0x0E, 0x8A};

class MenuTable : public testing::Test {
protected:
    std::string row_text(int row, int column, int length) const {
        std::string s;
        for (int c = column; c < column + length; ++c) s += static_cast<char>(display.cell(row, c).character);
        return s;
    }

    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings};
};

TEST_F(MenuTable, PrintsEachChoiceEverySecondRowInItsColour) {
    services.screen.new_screen(kTextMode, cga::kWhite);
    show_choices(services.screen, kMenu);
    for (size_t k = 0; k < std::size(kChoices); ++k) {
        int row = 7 + 2 * static_cast<int>(k);
        EXPECT_EQ(row_text(row, 3, static_cast<int>(kChoices[k].text.size())), kChoices[k].text);
        EXPECT_EQ(display.cell(row, 3).attribute, kAttributes[k]);
        EXPECT_EQ(display.cell(row, 2).character, ' ');
        EXPECT_EQ(display.cell(row + 1, 3).character, ' ');
    }
}

struct KeyCase {
    const char* keys;      // ordinary keys, '#' for the extended cursor-up key; the last one chooses
    int chosen;            // what the chosen choice's action returns
    int others_before;     // keys before it that belong to no choice
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << "keys \"" << c.keys << "\""; }

class MenuKeys : public MenuTable, public testing::WithParamInterface<KeyCase> {
protected:
    void type_keys() {
        for (const char* k = GetParam().keys; *k; ++k) {
            if (*k == '#')
                frontend.press_extended(static_cast<uint8_t>(scan_code::kCursorUp));
            else
                frontend.type(std::string(1, *k));
        }
    }
};

TEST_P(MenuKeys, OnlyAChoicesKeyChoosesItAndOtherKeysBeepWhenAsked) {
    for (WrongKey wrong : {WrongKey::Ignored, WrongKey::Beeps}) {
        frontend.beeps = 0;
        type_keys();
        EXPECT_EQ(poll_choice(services, kMenu, wrong).action(), GetParam().chosen);
        EXPECT_TRUE(frontend.all_keys_used());
        EXPECT_EQ(frontend.beeps, wrong == WrongKey::Beeps ? GetParam().others_before : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeys,
                         testing::Values(KeyCase{"2", 2, 0}, KeyCase{"4", 4, 0}, KeyCase{"3x 04", 4, 4},
                                         KeyCase{"#H1", 1, 2}, KeyCase{"!#2", 2, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace vm
