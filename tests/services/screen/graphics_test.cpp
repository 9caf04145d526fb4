/*
 * Draws on a Display in memory and reads its pixels and pen back. The screen mode has to be set
 * through TextScreen first, because it decides the width and the colours allowed and resets the
 * drawing state; the fixture starts in mode 2, and tests that need more colours switch to mode 1.
 * Shapes and fills are called on Graphics directly, while run_script drives the same object from a
 * text, so both move one shared pen.
 */
#include "services/screen/graphics.h"

#include <gtest/gtest.h>

#include <array>

#include "services/recovery/basic_error.h"
#include "services/screen/draw_script.h"
#include "services/screen/text_screen.h"

namespace vm {
namespace {

class GraphicsTest : public testing::Test {
protected:
    void SetUp() override { screen.set_mode(2); }
    // Counts pixels of any colour but 0 over the whole width of the current mode, so a stray pixel
    // far from the shape also changes the result.
    int lit() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < display.width(); ++x) n += display.pixel(x, y) != 0;
        return n;
    }
    Display display;
    TextScreen screen{display, true};
    Graphics graphics{display};
};

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(round_half_even(58.5f), 58);
    EXPECT_EQ(round_half_even(57.5f), 58);
    EXPECT_EQ(round_half_even(59.0f), 59);
    EXPECT_EQ(round_half_even(58.6f), 59);
    EXPECT_EQ(round_half_even(-0.5f), 0);
    EXPECT_EQ(round_half_even(-1.5f), -2);
}

// From column 10 to 30 with both ends included is 30 - 10 + 1 = 21 pixels.
TEST_F(GraphicsTest, LinesIncludeBothEndsAndLeaveThePenAtTheSecond) {
    graphics.line(10, 20, 30, 25);
    EXPECT_EQ(display.pixel(10, 20), 1);
    EXPECT_EQ(display.pixel(30, 25), 1);
    EXPECT_EQ(lit(), 21);  // one pixel per column of the longer axis
    EXPECT_EQ(display.pen().x, 30);
    EXPECT_EQ(display.pen().y, 25);
}

// The box is 10 wide and 5 high: two rows of 10 and two sides of 3 make 26. Filled it is 50, with
// its corners given in reverse order on purpose. Clearing the inner 8 by 3 takes away 24 and
// leaves the outline's 26 again.
TEST_F(GraphicsTest, BoxOutlineAndFilledBoxCoverTheirCorners) {
    graphics.box(5, 5, 14, 9);
    EXPECT_EQ(lit(), 2 * 10 + 2 * 3);
    EXPECT_EQ(display.pixel(7, 7), 0);
    graphics.filled_box(14, 9, 5, 5, 1);
    EXPECT_EQ(lit(), 50);
    graphics.filled_box(6, 6, 13, 8, 0);
    EXPECT_EQ(lit(), 26);
}

// One gap in the ring would let the fill run out over the screen, which the upper bound and the
// dark pixel below the circle would both reveal.
TEST_F(GraphicsTest, ACircleIsAClosedRingThatHoldsAFill) {
    graphics.circle(100, 100, 20, 1);
    EXPECT_EQ(display.pixel(120, 100), 1);
    EXPECT_EQ(display.pixel(80, 100), 1);
    EXPECT_EQ(display.pixel(100, 80), 1);
    EXPECT_EQ(display.pixel(100, 120), 1);
    int ring = lit();
    graphics.fill(100, 100);
    int filled = lit() - ring;
    EXPECT_GT(filled, 1000);  // about π·19² inside
    EXPECT_LT(filled, 1300);
    EXPECT_EQ(display.pixel(100, 130), 0);
}

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderColourAndIgnoresOtherColours) {
    screen.set_mode(1);
    graphics.box(10, 10, 20, 20, 3);
    graphics.line(12, 15, 18, 15, 1);  // another colour inside: filled over
    // The fill's colour is 2 and its border 3. Only the border colour stops it, so the line in
    // colour 1 is no barrier. The pen moves to the starting point, x 15, from where the line left
    // it at 18.
    graphics.fill(15, 12, 2, 3);
    for (int y = 11; y <= 19; ++y)
        for (int x = 11; x <= 19; ++x) EXPECT_EQ(display.pixel(x, y), 2) << x << "," << y;
    EXPECT_EQ(display.pixel(10, 10), 3);
    EXPECT_EQ(display.pixel(9, 9), 0);
    EXPECT_EQ(display.pen().x, 15);
}

TEST_F(GraphicsTest, AFillStartingOnTheBorderColourFillsNothing) {
    graphics.box(10, 10, 20, 20);
    int before = lit();
    graphics.fill(10, 15);
    EXPECT_EQ(lit(), before);
}

// The byte 51 is 00110011, four pixels of two bits: 0, 3, 0, 3, so odd columns are lit. Rows are
// counted from the top of the screen and not from the starting point: y 5 takes tile byte 2, not
// byte 0.
TEST_F(GraphicsTest, TiledFillTakesRowYFromTileByteYModN) {
    screen.set_mode(1);
    graphics.box(0, 0, 40, 30, 3);
    const std::array<uint8_t, 3> tile = {0, 51, 0};
    graphics.tiled_fill(5, 5, tile, 3);
    for (int y = 1; y < 30; ++y)
        for (int x = 1; x < 40; ++x) {
            int expected = (y % 3 == 1) ? (x % 2 == 1 ? 3 : 0) : 0;
            ASSERT_EQ(display.pixel(x, y), expected) << x << "," << y;
        }
}

// The highest bit is the leftmost pixel, so 0x80 lights the columns that are multiples of 8: here
// 8 and 16.
TEST_F(GraphicsTest, TiledFillInModeTwoUsesEightPixelsPerByte) {
    graphics.box(0, 0, 20, 10);
    const std::array<uint8_t, 1> tile = {0x80};
    graphics.tiled_fill(3, 3, tile);
    for (int x = 1; x < 20; ++x) EXPECT_EQ(display.pixel(x, 5), x % 8 == 0 ? 1 : 0) << x;
}

TEST_F(GraphicsTest, DrawingInTextModeOrInAMissingColourIsIllegal) {
    EXPECT_THROW(graphics.pset(1, 1, 2), BasicError);  // mode 2 has colours 0 and 1
    screen.set_mode(0);
    EXPECT_THROW(graphics.pset(1, 1), BasicError);
}

// The b before m moves the pen without drawing. From 480,75 the script goes right 40 to 520 and
// down 17 to 92. The lines have 41 and 18 pixels and share the corner, hence the minus 1.
TEST_F(GraphicsTest, ScriptBlankMoveThenLinesEndsThePenAtTheLastPoint) {
    run_script(graphics, "bm480,75r40d17");
    EXPECT_EQ(display.pen().x, 520);
    EXPECT_EQ(display.pen().y, 92);
    EXPECT_EQ(lit(), 41 + 18 - 1);
    for (int x = 480; x <= 520; ++x) EXPECT_EQ(display.pixel(x, 75), 1);
    for (int y = 75; y <= 92; ++y) EXPECT_EQ(display.pixel(520, y), 1);
}

// Signed coordinates are relative to the pen. Because n puts the pen back, both strokes start at
// 50,65 and end at 60,62 and 60,68.
TEST_F(GraphicsTest, ScriptNPrefixDrawsAndReturnsThePen) {
    run_script(graphics, "bm50,65nm+10,-3nm+10,+3");
    EXPECT_EQ(display.pen().x, 50);
    EXPECT_EQ(display.pen().y, 65);
    EXPECT_EQ(display.pixel(60, 62), 1);
    EXPECT_EQ(display.pixel(60, 68), 1);
    EXPECT_EQ(display.pixel(50, 65), 1);
}

// The pen goes from 100 to 105 drawing, to 109 without drawing and then down 2, which leaves
// column 107 dark.
TEST_F(GraphicsTest, ScriptsContinueFromThePenAndSkipBlanks) {
    graphics.pset(100, 100);
    run_script(graphics, "r5 br4 d2");
    EXPECT_EQ(display.pixel(105, 100), 1);
    EXPECT_EQ(display.pixel(107, 100), 0);
    EXPECT_EQ(display.pixel(109, 102), 1);
    EXPECT_EQ(display.pen().x, 109);
}

// The colour set by c1 is still in force in the next run_script call, whereas line without a
// colour takes 3 in mode 1.
TEST_F(GraphicsTest, ScriptColourStaysForLaterScriptsButNotForLines) {
    screen.set_mode(1);
    run_script(graphics, "c1bm10,10r4");
    run_script(graphics, "d4");
    EXPECT_EQ(display.pixel(14, 14), 1);
    graphics.line(0, 50, 5, 50);
    EXPECT_EQ(display.pixel(3, 50), 3);
    screen.set_mode(1);  // a mode change resets the script colour
    run_script(graphics, "bm10,10r4");
    EXPECT_EQ(display.pixel(12, 10), 3);
}

TEST_F(GraphicsTest, MalformedScriptsAreIllegalFunctionCalls) {
    // In order: an unknown letter, a move without its second coordinate, a sign without a number,
    // and a colour that mode 2 has not.
    for (const char* bad : {"x5", "m10", "m+,5", "c9"}) EXPECT_THROW(run_script(graphics, bad), BasicError) << bad;
}

}  // namespace
}  // namespace vm
