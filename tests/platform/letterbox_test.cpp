// The screen keeps the 4:3 shape of a CGA monitor in any window.
#include "platform/window/letterbox.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(Letterbox, TheLargestCentredFourByThreeRectangle) {
    struct Case {
        int width, height;
        Rectangle expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},         // exactly 4:3
        {1920, 1080, {240, 0, 1440, 1080}},   // wide: bars left and right
        {1000, 1000, {0, 125, 1000, 750}},    // tall: bars above and below
        {701, 480, {30, 0, 640, 480}},        // an odd margin rounds down on the left
    };
    for (const Case& c : cases) {
        Rectangle r = letterbox(c.width, c.height);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << ": " << r.x << "," << r.y << " " << r.width << "x"
                                 << r.height;
    }
}

}  // namespace
}  // namespace vm
