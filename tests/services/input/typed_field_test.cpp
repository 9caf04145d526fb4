/*
 * Feeds keys through a Keyboard and a TextScreen over a fake front end, and checks both the text
 * that type_field returns and the cells it leaves on the display. The two must agree: a refused or
 * erased character shows in neither.
 */
#include "services/input/typed_field.h"

#include <gtest/gtest.h>

#include "support/fake_frontend.h"

namespace vm {
namespace {

constexpr TypedField kNameField = {10, 10, 15, 15, name_character};
constexpr TypedField kNumberField = {18, 38, 6, 7, number_character};

class TypedFieldTest : public testing::Test {
protected:
    std::string type(const TypedField& field, const std::string& keys) {
        frontend.type(keys);
        return type_field(keyboard, screen, field);
    }
    std::string shown(int row, int column, int length) const {
        std::string s;
        for (int c = column; c < column + length; ++c) s += static_cast<char>(display.cell(row, c).character);
        return s;
    }

    // The screen is built on display and the keyboard on frontend, so those two must be declared
    // first.
    test::FakeFrontend frontend;
    Display display;
    TextScreen screen{display, true};
    Keyboard keyboard{frontend};
};

TEST_F(TypedFieldTest, ANameTakesLettersAndTheFiveSignsInUpperCase) {
    EXPECT_EQ(type(kNameField, "jan 1-\\{Sen[]^_`\r"), "JANSEN[]^_`");
    EXPECT_EQ(shown(10, 10, 12), "JANSEN[]^_` ");
}

TEST_F(TypedFieldTest, ANameKeepsFifteenCharactersAndShowsThem) {
    EXPECT_EQ(type(kNameField, "ABCDEFGHIJKLMNOPQ\r"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(shown(10, 10, 16), "ABCDEFGHIJKLMNO ");
}

TEST_F(TypedFieldTest, BackspaceTakesTheLastCharacterBackAndErasesItOnScreen) {
    // The first Backspace meets an empty field and changes nothing; the next two take back B and
    // A.
    EXPECT_EQ(type(kNameField, "\bAB\b\bC\r"), "C");
    EXPECT_EQ(shown(10, 10, 3), "C  ");
}

TEST_F(TypedFieldTest, ANumberTakesDigitsPointsAndSlashesUpToSix) {
    // The a and the comma are refused and use up no place, so 12.5/7 fills the six and 890 is
    // dropped.
    EXPECT_EQ(type(kNumberField, "1a,2.5/7890\r"), "12.5/7");
    EXPECT_EQ(shown(18, 38, 7), "12.5/7 ");
}

TEST_F(TypedFieldTest, ACursorKeyIsIgnored) {
    frontend.type("A");
    frontend.press_extended(0x4B);
    EXPECT_EQ(type(kNameField, "B\r"), "AB");
}

}  // namespace
}  // namespace vm
