// The mouse's window pixel mapped back to the picture's pixel: the one
// drawn over that window pixel, and the nearest edge pixel over the bars.
#include "platform/window/picture_point.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {
namespace {

struct PointCase {
    Rectangle placed;
    int width, height;  // the picture's
    int window_x, window_y;
    PicturePoint expected;
};

void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.window_x << "," << c.window_y << " in " << c.placed.width << " x " << c.placed.height << " at "
         << c.placed.x << "," << c.placed.y;
}

class PicturePoints : public testing::TestWithParam<PointCase> {};

TEST_P(PicturePoints, AreThePixelsDrawnUnderTheMouse) {
    const PointCase& c = GetParam();
    EXPECT_EQ(picture_point(c.placed, c.width, c.height, c.window_x, c.window_y), c.expected);
}

// 640 × 200 full-screen on 1000 × 600 (each pixel 1.25 × 3), in 640 × 480
// (1 × 2.4), and 320 × 200 in 1920 × 1080 (4.5 × 5.4).
constexpr Rectangle kWide{100, 0, 800, 600};
constexpr Rectangle kWindow{0, 0, 640, 480};
constexpr Rectangle kLarge{240, 0, 1440, 1080};

INSTANTIATE_TEST_SUITE_P(
    Cases, PicturePoints,
    testing::Values(PointCase{kWide, 640, 200, 100, 0, {0, 0, true}},
                    PointCase{kWide, 640, 200, 899, 599, {639, 199, true}},
                    PointCase{kWide, 640, 200, 795, 391, {556, 130, true}},
                    // The centre of the window's pixel decides: 1.5 / 1.25 and 3.5 / 3 are past 1.
                    PointCase{kWide, 640, 200, 100, 2, {0, 0, true}},
                    PointCase{kWide, 640, 200, 100, 3, {0, 1, true}},
                    PointCase{kWide, 640, 200, 101, 0, {1, 0, true}},
                    PointCase{kWide, 640, 200, 99, 300, {0, 100, false}},  // the bar on the left
                    PointCase{kWide, 640, 200, 950, 10, {639, 3, false}},  // and on the right
                    PointCase{kWide, 640, 200, -20, 700, {0, 199, false}},  // beyond the window
                    PointCase{kWindow, 640, 200, 320, 239, {320, 99, true}},
                    PointCase{kWindow, 640, 200, 5, 1, {5, 0, true}},
                    PointCase{kWindow, 640, 200, 5, 2, {5, 1, true}},
                    PointCase{kLarge, 320, 200, 240 + 3, 5, {0, 1, true}},
                    PointCase{kLarge, 320, 200, 240 + 4, 4, {1, 0, true}},
                    PointCase{kLarge, 320, 200, 1679, 1079, {319, 199, true}},
                    PointCase{kLarge, 320, 200, 1680, 540, {319, 100, false}}));

TEST(PicturePoints, AreNothingBeforeAPictureIsPlaced) {
    EXPECT_FALSE(picture_point(Rectangle{}, 640, 200, 10, 10));
    EXPECT_FALSE(picture_point(kWide, 0, 0, 10, 10));
}

}  // namespace
}  // namespace vm
