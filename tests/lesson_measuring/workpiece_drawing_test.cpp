/*
 * Draws lesson 3's workpiece directly onto a Display in memory and checks chosen pixels of it. The
 * fixture sets the four-colour mode and its colours, clears the screen and calls draw_workpiece,
 * which also fills the arrow's image buffer, so each test starts from the finished picture. Pixels
 * are read as colour numbers: 0 black, 1 green, 2 red, 3 brown. The Callout cases add one callout
 * to that picture and compare it with a copy taken before.
 */
#include "lesson_measuring/workpiece_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "support/fake_frontend.h"

namespace vm {
namespace {

class WorkpieceDrawing : public testing::Test {
protected:
    WorkpieceDrawing() {
        services.screen.set_mode(1);
        services.screen.set_background_palette(0, 2);
        services.screen.clear();
        // Comes last, because clearing the screen after it would wipe the picture.
        draw_workpiece(services, arrow);
    }

    uint8_t at(int x, int y) const { return display.pixel(x, y); }

    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    // Members are built in the order they are declared, so the three objects handed over here have
    // to stand above this line.
    Services services{display, frontend, settings};
    ImageBuffer arrow{kArrowWords};
};

TEST_F(WorkpieceDrawing, FramesTheRedBackgroundInBrown) {
    EXPECT_EQ(at(0, 0), 3);
    EXPECT_EQ(at(319, 80), 3);
    EXPECT_EQ(at(10, 10), 2);
    EXPECT_EQ(at(300, 100), 2);
    EXPECT_EQ(at(5, 155), 2);
    EXPECT_EQ(at(100, 159), 0) << "the bottom line turns black after the fill";
    EXPECT_EQ(at(160, 180), 0) << "the text panel stays black";
}

TEST_F(WorkpieceDrawing, ShowsTheGreenBoxAreaWithTwoBlackBoxes) {
    // The green area runs from x 200 to 317 and down to y 158; the last three checks of this test
    // take points just outside it.
    for (int x : {200, 210, 260, 312, 317})
        for (int y : {120, 130, 158}) EXPECT_EQ(at(x, y), 1) << x << "," << y;
    for (int left : {214, 264}) {
        EXPECT_EQ(at(left, 140), 1) << "green outline";
        EXPECT_EQ(at(left + 1, 126), 0) << "black face";
        EXPECT_EQ(at(left + 40, 150), 0) << "black face";
        // The shadow reaches to the right of the box, x 257 for the first and 307 for the second,
        // but starts lower than the box does: at y 125 the same column is still green.
        EXPECT_EQ(at(left + 43, 153), 0) << "shadow";
        EXPECT_EQ(at(left + 43, 125), 1) << "no shadow above its own offset";
    }
    EXPECT_EQ(at(199, 140), 0);
    EXPECT_EQ(at(250, 119), 0);
    EXPECT_EQ(at(318, 140), 0);
}

TEST_F(WorkpieceDrawing, LabelsTheBoxesInBrownOnBlack) {
    // Counts the brown pixels of one text cell, counted from 1: row 17, column 29 covers x 224 to
    // 231 and y 128 to 135. It also requires the other pixels to be black, so the cell must lie
    // wholly on the box's face.
    auto brown_in_cell = [&](int row, int column) {
        int n = 0;
        for (int y = 8 * (row - 1); y < 8 * row; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x) {
                EXPECT_TRUE(at(x, y) == 0 || at(x, y) == 3) << x << "," << y;
                n += at(x, y) == 3;
            }
        return n;
    };
    for (int column : {29, 30, 31}) {
        EXPECT_GT(brown_in_cell(17, column), 0);
        EXPECT_GT(brown_in_cell(18, column), 0);
    }
    for (int column : {35, 36, 37, 38}) EXPECT_GT(brown_in_cell(17, column), 0);
}

TEST_F(WorkpieceDrawing, DrawsTheBlockWithItsDottedFacesTheHoleAndTheCross) {
    EXPECT_EQ(at(273, 60), 3) << "the right end, drawn on from where the second script left the pen";
    EXPECT_EQ(at(229, 20), 3);
    EXPECT_EQ(at(166, 100), 2) << "under the arch";
    EXPECT_EQ(at(150, 52), 0) << "the beam's front face";
    // The top face: every second row, every fourth pixel brown.
    EXPECT_EQ(at(151, 36), 3);
    EXPECT_EQ(at(150, 36), 0);
    EXPECT_EQ(at(151, 35), 0);
    // The left end face: every third row, every second pixel brown.
    EXPECT_EQ(at(45, 130), 3);
    EXPECT_EQ(at(44, 130), 0);
    EXPECT_EQ(at(45, 129), 0);
    // The hole: a brown ring around (69,136) on the black front face.
    EXPECT_EQ(at(69, 136), 0);
    // The points 3 pixels right, left, above and below the centre (69,136), so the ring has a
    // radius of 3.
    for (auto [x, y] : {std::pair{72, 136}, {66, 136}, {69, 133}, {69, 139}}) EXPECT_EQ(at(x, y), 3) << x << "," << y;
    // The cross on the right end face.
    for (auto [x, y] : {std::pair{255, 65}, {266, 74}, {255, 78}, {266, 60}}) EXPECT_EQ(at(x, y), 3) << x << "," << y;
}

TEST_F(WorkpieceDrawing, CapturesTheUpperLeftOfTheRedArrowFirst) {
    // A pixel takes two bits in this mode, so 26 bits are 13 pixels, the width the loop below runs
    // over.
    EXPECT_EQ(arrow.width_bits(), 26);
    EXPECT_EQ(arrow.height(), 16);
    // The buffer starts with the width and the height, two bytes each, so the picture begins at
    // byte 4. The top two bits are its first pixel, and 2 is red.
    EXPECT_EQ(arrow.bytes()[4] >> 6, 2) << "the arrow's point is its top-left pixel";
    // On an empty display with Replace, what is read back comes from the arrow alone and not from
    // the workpiece under it.
    Display blank;
    blank.select_mode(1);
    paste(blank, arrow, 0, 0, PasteMode::Replace);
    int red = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 13; ++x) {
            EXPECT_TRUE(blank.pixel(x, y) == 0 || blank.pixel(x, y) == 2);
            red += blank.pixel(x, y) == 2;
        }
    EXPECT_GT(red, 20);
}

class Callout : public WorkpieceDrawing, public testing::WithParamInterface<int> {};

TEST_P(Callout, IsGreenAndStaysInsideTheWorkpiecePicture) {
    const Display before = display;
    draw_callout(services.graphics, GetParam());
    // Start values outside the screen, so the first changed pixel sets both limits. Without any
    // change bottom stays at -1 and would pass its limit, which is why the number of changed
    // pixels is checked as well.
    int changed = 0, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (display.pixel(x, y) == before.pixel(x, y)) continue;
            ++changed;
            EXPECT_EQ(display.pixel(x, y), 1) << x << "," << y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(changed, 20);
    // Row 158 is the last one above the picture's bottom line at 159.
    EXPECT_LE(bottom, 158);
    EXPECT_EQ(display.pen().script_colour, 1);
    // Callouts 11 and 18 are the ones that have to touch the edges, rows 0 and 158.
    if (GetParam() == 11) {
        EXPECT_EQ(top, 0);
    }
    if (GetParam() == 18) {
        EXPECT_EQ(bottom, 158);
    }
}

// Range leaves out its end, so this gives 1 to 30, one case for each measure of the lesson.
INSTANTIATE_TEST_SUITE_P(EveryMeasure, Callout, testing::Range(1, 31));

}  // namespace
}  // namespace vm
