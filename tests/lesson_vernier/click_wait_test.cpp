// Lesson 2's click wait on its first screen: where a click on the VERDER box
// counts, what a miss does, and that the arrow leaves no trace.
#include <gtest/gtest.h>

#include "lesson_vernier/lesson_two_support.h"

namespace vm::test {
namespace {

constexpr const char* kScreenOneFirstLine = "Van de bovenstaande velmorante heb je een aantal";
constexpr const char* kScreenTwoFirstLine = "Hierboven zijn de liniaal en de nonius vergroot getekend.";

struct ClickCase {
    const char* keys;  // steering from the start (596,105), then the space bar
    bool hits;
};

// x moves 10 a key within 516–606, y 5 a key within 105–175; the box's hit
// area is 525 < x < 614, 119 < y < 141.
constexpr ClickCase kClicks[] = {
    {" ", false},                                     // the start, above the box
    {"<down><down> ", false},                         // y 115
    {"<down><down><down> ", true},                    // y 120: the top outline row
    {"<down><down><down><down><down><down><down> ", true},  // y 140: the bottom outline row
    {"<down><down><down><down><down><down><down><down> ", false},  // y 145
    {"<down><down><down><left><left><left><left><left><left><left> ", true},  // x 526
    {"<down><down><down><left><left><left><left><left><left><left><left> ", false},  // x 516
    {"<down><down><down><left><left><left><left><left><left><left><left><left><left> ", false},  // stops at 516
    {"<down><down><down><right> ", true},                     // x 606, the rightmost
    {"<down><down><down><right><right><right><right> ", true},  // stays at 606
    {"<up><up><down><down><down> ", true},                    // up from the start does nothing
    {"<f1><home><end><pgdn>aZ1<enter><down><down><down> ", true},  // other keys do nothing
};

// The keys name a case in the test list.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << "\"" << c.keys << "\""; }

class VerderHitArea : public ::testing::TestWithParam<ClickCase> {};

TEST_P(VerderHitArea, AClickCountsOnlyInsideTheBoxsHitArea) {
    Runner runner;
    install_caliper_picture(runner);
    RunResult r = runner.run(std::string(kStartLesson) + GetParam().keys + "<snap after>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::string expected = GetParam().hits ? kScreenTwoFirstLine : kScreenOneFirstLine;
    EXPECT_EQ(runner.snapshot("after").text_at(14, 3, 40), expected.substr(0, 40)) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(Clicks, VerderHitArea, ::testing::ValuesIn(kClicks));

bool inside_message_rectangle(int x, int y) { return x >= 350 && x <= 455 && y >= 63 && y <= 87; }

TEST(VerderClickWait, AMissLeavesTheScreenAsItWasButForTheMessageRectangleAndTheWaitGoesOn) {
    Runner runner;
    install_caliper_picture(runner);
    RunResult r = runner.run(std::string(kStartLesson) + "<snap before> <snap after>" + kClick + "<snap next>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Image before = read_png(runner.snapshots() / "before.png");
    Image after = read_png(runner.snapshots() / "after.png");
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(bit(after, x, y), inside_message_rectangle(x, y) ? 0 : bit(before, x, y)) << x << "," << y;
    EXPECT_EQ(runner.snapshot("after").text_at(14, 3, 48), kScreenOneFirstLine);
    EXPECT_EQ(runner.snapshot("next").text_at(14, 3, 57), kScreenTwoFirstLine);
}

// In the demonstration of exercise part 1 the arrow only moves up and down,
// and the end of the value line lies under the miss message.
TEST(VerderColumnPointer, CountsAClickOnTheBoxsRowsOnlyAndAMissBlanksWhatLiesUnderTheMessage) {
    Runner runner;
    install_caliper_picture(runner);
    RunResult r = runner.run(kStartLesson + repeat(kClick, 6) + "<snap demo> <snap missed>" + repeat("<down>", 8) +
                             " <snap low><up> <snap ended>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(runner.snapshot("demo").text_at(10, 13, 33), "De nonius nul staat op :  27  mm.");
    Image demo = read_png(runner.snapshots() / "demo.png");
    Image missed = read_png(runner.snapshots() / "missed.png");
    int blanked = 0;
    for (int y = 63; y <= 87; ++y) {
        for (int x = 350; x <= 455; ++x) {
            blanked += bit(demo, x, y);
            EXPECT_EQ(bit(missed, x, y), 0) << x << "," << y;
        }
    }
    EXPECT_GT(blanked, 0) << "the \"m.\" of the value line lay there";
    EXPECT_EQ(runner.snapshot("missed").text_at(10, 13, 31), "De nonius nul staat op :  27  m");
    Snapshot low = runner.snapshot("low");  // y 145, below the box
    EXPECT_EQ(low.text_at(14, 3, 43), "Nu moet je zelf een aantal maten aanwijzen.");
    Snapshot ended = runner.snapshot("ended");  // y 140, the box's bottom row
    EXPECT_EQ(ended.text_at(10, 1, 80), std::string(80, ' '));
    EXPECT_EQ(ended.text_at(16, 3, 22), "Zet de nonius nul op :");
}

TEST(VerderClickWait, SteeringOverThePanelAndBackLeavesNoTrace) {
    Runner runner;
    install_caliper_picture(runner);
    std::string tour = repeat("<down>", 14) + repeat("<left>", 8) + repeat("<up>", 14) + repeat("<right>", 8) +
                       repeat("<down><left>", 7) + repeat("<up><right>", 7);
    RunResult r = runner.run(std::string(kStartLesson) + "<snap start><down><snap moved>" + "<up>" + tour +
                             "<snap back>" + kClick + "<snap next>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Image start = read_png(runner.snapshots() / "start.png");
    EXPECT_NE(read_png(runner.snapshots() / "moved.png").rgb, start.rgb) << "the arrow should be seen to move";
    EXPECT_EQ(read_png(runner.snapshots() / "back.png").rgb, start.rgb);
    // The next wait shows the arrow at the start again, and nothing of the old one.
    Image next = read_png(runner.snapshots() / "next.png");
    for (int y = 100; y < 200; ++y)
        for (int x = 500; x < 640; ++x) ASSERT_EQ(bit(next, x, y), bit(start, x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vm::test
