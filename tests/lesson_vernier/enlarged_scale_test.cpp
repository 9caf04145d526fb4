// The enlarged main scale of lesson 2 and the vernier under it: where the
// marks stand, where the vernier lands for a reading and that its slides
// leave nothing behind.
#include <gtest/gtest.h>

#include "lesson_vernier/lesson_two_support.h"

namespace vm::test {
namespace {

class EnlargedScale : public ::testing::Test {
protected:
    void SetUp() override {
        install_caliper_picture(runner);
        picture = caliper_picture(runner);
        // Screens 2 (the vernier slid in to 23.0 mm), 4 (39.0 mm) and 5 (27.0 mm).
        RunResult r = runner.run(kStartLesson + std::string(kClick) + "<snap screen2>" + kClick + kClick +
                                 "<snap screen4>" + kClick + "<snap screen5>");
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    Image pixels(const std::string& name) const { return read_png(runner.snapshots() / (name + ".png")); }

    Runner runner;
    Display picture;
};

// The height of the mark of m millimetres: 9 pixels at the tens, 6 at the
// fives, 3 at the others.
int mark_top(int m) { return m % 10 == 0 ? 32 : m % 5 == 0 ? 35 : 38; }

TEST_F(EnlargedScale, HasAMarkEveryMillimetreUpTo61AndTheTensNumbered) {
    Image s = pixels("screen2");
    for (int x = 0; x < 640; ++x) EXPECT_EQ(bit(s, x, 40), 1) << "the scale's edge at x " << x;
    for (int x = 0; x < 640; ++x) {
        int m = (x - 18) / 10;
        bool mark = x >= 18 && (x - 18) % 10 == 0 && m <= 61;
        bool under_arrow = x >= 242 && x <= 254;
        for (int y = 24; y < 40; ++y) {
            if (y < 32 || under_arrow) continue;  // the numbers' row; the 23 mm arrow
            EXPECT_EQ(bit(s, x, y), mark && y >= mark_top(m) ? 1 : 0) << x << "," << y;
        }
    }
    // Screen 4, when the 23 mm arrow no longer reaches into the numbers' row.
    EXPECT_EQ(line(runner.snapshot("screen4"), 4, 1, 80),
              "  0           10           20          30          40           50           60");
}

TEST_F(EnlargedScale, TheSlideInStopsAt23MillimetresUnderAnArrowThatTheLessonTakesAwayLater) {
    Image s = pixels("screen2");
    EXPECT_TRUE(vernier_alone_at(s, picture, 230));
    for (int y = 10; y <= 35; ++y) EXPECT_EQ(bit(s, 248, y), 1) << "the arrow's shaft at y " << y;
    EXPECT_EQ(bit(s, 248, 36), 0);
    EXPECT_EQ(bit(s, 248, 37), 0);
    EXPECT_EQ(bit(s, 242, 29), 1);
    EXPECT_EQ(bit(s, 254, 29), 1);
    Image later = pixels("screen4");
    for (int y = 0; y < 38; ++y)
        for (int x = 240; x <= 256; ++x) EXPECT_EQ(bit(later, x, y), 0) << "left of the arrow at " << x << "," << y;
}

TEST_F(EnlargedScale, SlidesBothWaysLeaveTheVernierAloneAtItsNewReading) {
    EXPECT_EQ(vernier_position(pixels("screen4"), picture), 390);
    EXPECT_EQ(vernier_position(pixels("screen5"), picture), 270);
}

}  // namespace
}  // namespace vm::test
