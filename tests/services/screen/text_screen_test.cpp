/*
 * Prints through a TextScreen and reads the cells, pixels and cursor back from the Display it
 * writes to. Rows and columns count from 1, pixels from 0, and the tests select a mode before they
 * print, since that clears the screen and puts the cursor and colours back. An item that does not
 * fit the rest of the row moves on whole, and ending a line on the last row scrolls. Calls out of
 * range are run one at a time by a parameterised test that expects the same error code for each.
 */
#include "services/screen/text_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include "services/recovery/basic_error.h"

namespace vm {
namespace {

// Reads 80 columns whatever the mode, so it suits only the modes that have that many.
std::string row_text(const Display& d, int row) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(d.cell(row, c).character);
    return s;
}

class TextScreenTest : public testing::Test {
protected:
    Display display;
    TextScreen screen{display, true};
};

// From column 50 there are 31 columns left for a text of 54, so all of it goes to row 25 and the
// cursor stops in column 55. Row 24 stays blank: no first part of the text is left there.
TEST_F(TextScreenTest, ATextThatDoesNotFitTheRestOfTheRowStartsOnTheNextRow) {
    screen.set_mode(0);
    screen.locate(24, 50);
    screen.print("Verder ? Type dan de code. Niet op het scherm te zien.", End::Stay);
    EXPECT_EQ(row_text(display, 24), std::string(80, ' '));
    EXPECT_EQ(row_text(display, 25).substr(0, 54), "Verder ? Type dan de code. Niet op het scherm te zien.");
    EXPECT_EQ(screen.row(), 25);
    EXPECT_EQ(screen.column(), 55);
}

TEST_F(TextScreenTest, StayingOnTheLastRowNeverScrolls) {
    screen.set_mode(0);
    screen.locate(1, 1);
    screen.print("top");
    screen.locate(25, 1);
    screen.print("Verder ? Klik dan in verder.", End::Stay);
    EXPECT_EQ(row_text(display, 1).substr(0, 3), "top");
    EXPECT_EQ(row_text(display, 25).substr(0, 28), "Verder ? Klik dan in verder.");
}

// The scroll happens with the line end itself and does not wait for the next print. Every row
// moves up one, "second" from 2 to 1 and "last" from 25 to 24, and a blank row comes in at the
// bottom.
TEST_F(TextScreenTest, EndingTheLineOnTheLastRowScrollsTheViewportUp) {
    screen.set_mode(0);
    screen.locate(2, 1);
    screen.print("second");
    screen.locate(25, 1);
    screen.print("last");
    EXPECT_EQ(row_text(display, 1).substr(0, 6), "second");
    EXPECT_EQ(row_text(display, 24).substr(0, 4), "last");
    EXPECT_EQ(row_text(display, 25), std::string(80, ' '));
}

// Without an End argument print_number stays on the line, whereas print ends it. The blanks count
// as part of the number when its room is measured, so "-12.5 " is not split over two rows.
TEST_F(TextScreenTest, NumbersHaveABlankOnEachSideAndMoveAsOneItem) {
    screen.set_mode(0);
    screen.locate(16, 25);
    screen.print("In deze les heb je totaal : ", End::Stay);
    screen.print_number(3);
    screen.print(" fout(en).");
    EXPECT_EQ(row_text(display, 16).substr(24, 41), "In deze les heb je totaal :  3  fout(en).");
    screen.locate(3, 78);
    screen.print_number(-12.5f);  // "-12.5 " needs six columns, three are left
    EXPECT_EQ(row_text(display, 4).substr(0, 6), "-12.5 ");
}

// A foreground of 16 or more is the colour less 16 with the blink bit set: 26 gives 0x80 + 10 =
// 0x8A. The background takes the bits above the foreground, so 14 on 1 is 0x1E. The line end after
// "x" puts "y" at the start of row 24.
TEST_F(TextScreenTest, ColoursMakeThePcTextAttribute) {
    screen.set_mode(0);
    screen.set_colours(26, 0);
    screen.locate(23, 50);
    screen.print("x");
    screen.set_colours(14, 1);
    screen.print("y");
    EXPECT_EQ(display.cell(23, 50).attribute, 0x8A);
    EXPECT_EQ(display.cell(24, 1).attribute, 0x1E);
}

// A character covers 8 by 8 pixels, so row 1 is y 0 to 7 and row 2 is y 8 to 15. Printing blanks
// has to wipe the pixels drawn there, and a letter uses colour 3 for its strokes and 0 for the
// rest of its cell.
TEST_F(TextScreenTest, GraphicsTextIsOpaqueInTheHighestColour) {
    screen.set_mode(1);
    for (int x = 0; x < 16; ++x) display.set_pixel(x, 3, 2);
    screen.locate(1, 1);
    screen.print("  ", End::Stay);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(display.pixel(x, 3), 0) << x;
    screen.locate(2, 1);
    screen.print("I", End::Stay);
    int lit = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_TRUE(display.pixel(x, y) == 0 || display.pixel(x, y) == 3);
            lit += display.pixel(x, y) == 3;
        }
    EXPECT_GT(lit, 5);
}

TEST_F(TextScreenTest, SelectingAModeClearsAndResets) {
    screen.set_mode(0);
    screen.set_colours(14, 2);
    screen.locate(5, 5);
    screen.print("abc");
    screen.set_mode(2);
    EXPECT_EQ(display.mode(), 2);
    EXPECT_EQ(display.columns(), 80);
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
    // The pen starts in the middle of the 640 columns.
    EXPECT_EQ(display.pen().x, 320);
    screen.set_mode(0);
    EXPECT_EQ(display.cell(5, 5).character, ' ');
    // The colours 14 and 2 chosen before are forgotten as well: the cells are blank in 7 on 0.
    EXPECT_EQ(display.cell(5, 5).attribute, 0x07);
}

TEST_F(TextScreenTest, PaletteNumberTwoActsAsPaletteZero) {
    screen.set_mode(1);
    screen.set_background_palette(0, 2);
    EXPECT_EQ(display.palette(), 0);
    EXPECT_EQ(display.columns(), 40);
}

struct IllegalCall {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing and work only on
    // the screen passed to them.
    void (*call)(TextScreen&);
};

// GoogleTest finds this function by the argument's type, so it must stay in the same namespace as
// IllegalCall. A failure then shows the case's description instead of its raw bytes.
void PrintTo(const IllegalCall& c, std::ostream* os) { *os << c.what; }

class IllegalCalls : public testing::TestWithParam<IllegalCall> {};

TEST_P(IllegalCalls, RaiseCodeFive) {
    Display display;
    TextScreen screen(display, true);
    screen.set_mode(0);
    try {
        GetParam().call(screen);
        // FAIL returns from the test and throws nothing, so the handler below does not catch it.
        FAIL() << GetParam().what << " raised nothing";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.code(), kIllegalFunctionCall);
    }
}

// The values lie just past the limits: 25 rows, 80 columns or 40 in mode 1, foregrounds to 31,
// backgrounds to 7. The names come from the index because GoogleTest allows no blanks in them, and
// the descriptions have blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, IllegalCalls,
    testing::Values(IllegalCall{"row 26", [](TextScreen& s) { s.locate(26, 1); }},
                    IllegalCall{"column 81", [](TextScreen& s) { s.locate(1, 81); }},
                    IllegalCall{"column 41 in mode 1",
                                [](TextScreen& s) {
                                    s.set_mode(1);
                                    s.locate(1, 41);
                                }},
                    IllegalCall{"foreground 32", [](TextScreen& s) { s.set_colours(32, 0); }},
                    IllegalCall{"background 8", [](TextScreen& s) { s.set_colours(7, 8); }},
                    IllegalCall{"mode 3", [](TextScreen& s) { s.set_mode(3); }}),
    [](const testing::TestParamInfo<IllegalCall>& info) { return "case" + std::to_string(info.index); });

// The false given to the constructor stands for a display without graphics; text mode still has to
// work there.
TEST(TextScreenWithoutGraphics, RefusesTheGraphicsModes) {
    Display display;
    TextScreen screen(display, false);
    EXPECT_THROW(screen.set_mode(1), BasicError);
    EXPECT_THROW(screen.set_mode(2), BasicError);
    EXPECT_NO_THROW(screen.set_mode(0));
}

}  // namespace
}  // namespace vm
