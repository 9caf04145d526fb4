// What the keyboard tells the front end the keys it waits for give, for a
// front end with other ways to give them (the web page's taps and keypad):
// while the wait lasts, and what they gave before once it is over.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "services/input/keyboard.h"
#include "services/input/teacher_code_entry.h"
#include "services/input/typed_field.h"
#include "support/fake_frontend.h"

namespace vm {
namespace {

// The practice mode's readings take digits, the point and nothing else.
char reading_character(char key) { return (key >= '0' && key <= '9') || key == '.' ? key : 0; }

struct AskingCase {
    const char* what;
    const char* keys;
    std::function<void(Keyboard&, TextScreen&)> wait;
    Asking asking;
};

void PrintTo(const AskingCase& c, std::ostream* os) { *os << c.what; }

const AskingCase kCases[] = {
    {"the space bar", "x ", [](Keyboard& k, TextScreen&) { k.space_bar_wait(); }, Asking::SpaceBar},
    {"a name", "jan\r", [](Keyboard& k, TextScreen& s) { type_field(k, s, {8, 10, 15, 15, name_character}); },
     Asking::Name},
    {"a measure", "12.5\r", [](Keyboard& k, TextScreen& s) { type_field(k, s, {24, 13, 6, 6, number_character}); },
     Asking::Number},
    {"a reading", "8.5\r", [](Keyboard& k, TextScreen& s) { type_field(k, s, {18, 13, 6, 6, reading_character}); },
     Asking::Number},
    {"the teacher code", "KOLBA\r",
     [](Keyboard& k, TextScreen&) {
         Settings settings;
         teacher_code_typed(k, settings);
     },
     Asking::Code},
};

class KeyboardAsking : public testing::TestWithParam<AskingCase> {};

TEST_P(KeyboardAsking, SaysWhatTheKeysGiveWhileItWaitsAndKeysAfter) {
    test::FakeFrontend frontend;
    Display display;
    TextScreen screen{display, true};
    Keyboard keyboard(frontend);
    int keys = 0;
    frontend.on_key = [&] {
        ++keys;
        EXPECT_EQ(frontend.asked, GetParam().asking) << "at key " << keys;
    };
    frontend.type(GetParam().keys);
    GetParam().wait(keyboard, screen);
    EXPECT_TRUE(frontend.all_keys_used());
    EXPECT_GT(keys, 1);
    EXPECT_EQ(frontend.asked, Asking::Keys);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardAsking, testing::ValuesIn(kCases));

TEST(KeyboardAsking, AnInnerWaitGivesBackWhatTheOuterOneAsked) {
    test::FakeFrontend frontend;
    Keyboard keyboard(frontend);
    {
        Keyboard::Asking number(keyboard, Asking::Number);
        frontend.type(" ");
        keyboard.space_bar_wait();
        EXPECT_EQ(frontend.asked, Asking::Number);
    }
    EXPECT_EQ(frontend.asked, Asking::Keys);
}

}  // namespace
}  // namespace vm
