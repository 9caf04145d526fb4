// The pointer mechanism with another lesson's parameters: a second box that
// shows help without ending the wait, and the column pointer's actions.
#include "lesson_vernier/pointer_arrow.h"

#include <gtest/gtest.h>

#include "support/fake_frontend.h"

namespace vm {
namespace {

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kF1 = 59;

class PointerArrow : public ::testing::Test {
protected:
    PointerArrow() {
        display.select_mode(1);
        // A one-pixel arrow: its point is all there is of it.
        display.set_pixel(0, 0, 3);
        capture(display, arrow, 0, 0, 0, 0);
        display.set_pixel(0, 0, 0);
    }
    void press(uint8_t scan, int times = 1) {
        for (int i = 0; i < times; ++i) frontend.press_extended(scan);
    }
    // Where the arrow's point is shown, or (-1, -1).
    Point shown() const {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (display.pixel(x, y) == 3) return {x, y};
        return {-1, -1};
    }
    ClickWaitParameters lesson_three_like() {
        return {.arrow = arrow,
                .start = {200, 145},
                .step = {6, 3},
                .limits = {200, 120, 300, 157},
                .target = {215, 125, 254, 151},
                .miss = [this] { ++misses; },
                .help = HelpBox{{265, 125, 304, 151}, [this] { helped.push_back(shown()); }}};
    }

    Display display;
    test::FakeFrontend frontend;
    Settings settings;
    Services sv{display, frontend, settings};
    ImageBuffer arrow{4};
    int misses = 0;
    std::vector<Point> helped;
};

TEST_F(PointerArrow, AClickOnTheHelpBoxShowsHelpAndTheWaitGoesOnUntilTheTarget) {
    frontend.type(" ");   // at the start (200,145): left of both boxes
    press(kRight, 17);    // x 302, the rightmost
    frontend.type(" ");   // the help box
    press(kLeft, 9);      // x 248
    press(kUp, 30);       // y stops at 118
    frontend.type(" ");   // above the boxes
    press(kDown, 3);      // y 127
    frontend.type(" ");
    click_wait(sv, lesson_three_like());
    EXPECT_EQ(misses, 2);
    ASSERT_EQ(helped.size(), 1u);
    EXPECT_EQ(helped[0].x, 302);
    EXPECT_EQ(helped[0].y, 145);
    EXPECT_TRUE(frontend.all_keys_used());
    EXPECT_EQ(shown().x, -1) << "the arrow is off the screen when the wait returns";
}

TEST_F(PointerArrow, TheColumnPointerHandsLeftAndRightToTheCallerAndRedrawsAfterEveryExtendedKey) {
    std::string log;
    std::vector<Point> after_keys;
    ClickWaitParameters p = lesson_three_like();
    p.start = {230, 121};
    ColumnActions actions{.right = [&] { log += "right "; },
                          .left = [&] { log += "left "; },
                          .redraw = [&] { log += "redraw "; },
                          .after_key = [&] {
                              log += "after ";
                              after_keys.push_back(shown());
                          },
                          .shown = [&] { log += "shown "; }};
    press(kRight);
    press(kF1);
    frontend.type("a");
    press(kDown);
    press(kLeft);
    press(kDown);
    frontend.type(" ");
    column_pointer(sv, p, actions);
    EXPECT_EQ(log, "shown right redraw after redraw after redraw after left redraw after redraw after ");
    ASSERT_EQ(after_keys.size(), 5u);
    EXPECT_EQ(after_keys[0].x, 230);
    EXPECT_EQ(after_keys[0].y, 121);
    EXPECT_EQ(after_keys[2].y, 124);
    EXPECT_EQ(after_keys[4].x, 230);
    EXPECT_EQ(after_keys[4].y, 127);
    EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace vm
