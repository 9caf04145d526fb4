// The mouse steering the pointer arrow of lessons 2 and 3 and sliding what
// the cursor keys slide in lesson 2: every screen it leaves is the screen
// the keys leave when they put the arrow (or the vernier, or the strip's
// highlight) where the mouse put it, and a press of its button brings the
// arrow there and is the space bar.
#include <gtest/gtest.h>

#include <ostream>

#include "lesson_vernier/lesson_two_support.h"
#include "support/measuring_lesson_keys.h"
#include "support/same_screen.h"

namespace vm::test {
namespace {

struct MouseCase {
    const char* what;
    std::string mouse;  // mouse tokens (and keys) from the start of the wait
    std::string keys;   // the keys that put the arrow where the mouse should
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.what; }

// Lesson 2's click wait on its first screen: the arrow starts at (596,105)
// and steps 10 across within 516–606 and 5 down within 105–175; the VERDER
// box counts 525 < x < 614, 119 < y < 141.
const MouseCase kLessonTwoClicks[] = {
    {"onto the box", "<mouse 526 120>", repeat("<down>", 3) + repeat("<left>", 7)},
    {"the nearest step to the mouse", "<mouse 530 122>", repeat("<down>", 3) + repeat("<left>", 7)},
    {"a tie keeps the arrow", "<mouse 601 107>", ""},
    {"the far corner, within the limits", "<mouse 639 199>", "<right>" + repeat("<down>", 14)},
    {"the near corner, within the limits", "<mouse 0 0>", repeat("<left>", 8)},
    {"keys, then the mouse", "<down><down><mouse 556 150>", repeat("<left>", 4) + repeat("<down>", 9)},
    {"the mouse, then keys", "<mouse 556 130><up><right>", repeat("<left>", 3) + repeat("<down>", 4)},
    {"a click on the box goes on", "<click 556 130>", repeat("<left>", 4) + repeat("<down>", 5) + " "},
    {"a click on its bottom row goes on", "<click 606 140>", "<right>" + repeat("<down>", 7) + " "},
    {"a click left of it misses", "<click 516 130>", repeat("<left>", 8) + repeat("<down>", 5) + " "},
    {"a click above it misses", "<click 556 117>", repeat("<left>", 4) + repeat("<down>", 2) + " "},
    {"a miss, then a click on the box", "<click 516 130><click 556 130>", repeat("<left>", 8) +
                                                                           repeat("<down>", 5) + " " +
                                                                           repeat("<right>", 4) + " "},
    {"a release alone does nothing", "<release 556 130>", repeat("<left>", 4) + repeat("<down>", 5)},
    // The next wait's arrow starts at (596,105) again: a click brings it to the mouse that stayed.
    {"a second click where the mouse stayed goes on again", "<click 556 130><click>",
     kClick + repeat("<left>", 4) + repeat("<down>", 5) + " "},
};

class LessonTwoClickWait : public testing::TestWithParam<MouseCase> {};

TEST_P(LessonTwoClickWait, TheMouseLeavesTheScreenTheKeysLeave) {
    Runner runner;
    install_caliper_picture(runner);
    EXPECT_EQ(screen_difference(runner, kStartLesson, GetParam().mouse, GetParam().keys), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LessonTwoClickWait, testing::ValuesIn(kLessonTwoClicks));

TEST(LessonTwoClickWait, AClickOnVerderGoesOnAndAClickBesideItShowsTheMissMessage) {
    Runner runner;
    install_caliper_picture(runner);
    ASSERT_EQ(runner.run(std::string(kStartLesson) + "<click 516 130><snap missed><click 556 130><snap next>").status,
              0);
    EXPECT_EQ(line(runner.snapshot("missed"), 14, 3), "Van de bovenstaande velmorante heb je een aantal");
    EXPECT_EQ(line(runner.snapshot("next"), 14, 3), "Hierboven zijn de liniaal en de nonius vergroot getekend.");
}

// Lesson 3's click wait: the arrow starts at (200,145) and steps 6 across
// within 200–302 and 3 down within 118–157; VERDER counts 215 < x < 254,
// the help box 265 < x < 304, both 125 < y < 151.
const MouseCase kLessonThreeClicks[] = {
    {"onto VERDER", "<mouse 218 145>", repeat("<right>", 3)},
    {"the nearest step", "<mouse 220 140>", repeat("<right>", 3) + repeat("<up>", 2)},
    {"the top left corner", "<mouse 0 0>", repeat("<up>", 9)},
    {"the bottom right corner", "<mouse 319 199>", repeat("<right>", 17) + repeat("<down>", 4)},
    {"a click on VERDER goes on", "<click 218 145>", repeat("<right>", 3) + " "},
    {"a click on HELP shows its page", "<click 290 130>", repeat("<right>", 15) + repeat("<up>", 5) + " "},
    {"a click below both misses, with a beep", "<click 302 157>", repeat("<right>", 17) + repeat("<down>", 4) + " "},
    {"a click at the start misses", "<click 200 145>", " "},
    {"a second click where the mouse stayed goes on again", "<click 218 145><click>",
     repeat("<right>", 3) + " " + repeat("<right>", 3) + " "},
};

class LessonThreeClickWait : public testing::TestWithParam<MouseCase> {};

TEST_P(LessonThreeClickWait, TheMouseLeavesTheScreenTheKeysLeave) {
    Runner runner;
    runner.install_class_files();
    EXPECT_EQ(screen_difference(runner, lesson_for("jansen"), GetParam().mouse, GetParam().keys), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LessonThreeClickWait, testing::ValuesIn(kLessonThreeClicks));

TEST(LessonThreeClickWait, AClickOnVerderGoesOnAndOneOnHelpShowsTheHelpPage) {
    Runner runner;
    runner.install_class_files();
    ASSERT_EQ(runner.run(lesson_for("jansen") + "<click 290 130><snap help> <click 218 145><snap next>").status, 0);
    EXPECT_EQ(runner.snapshot("help").text_at(21, 2, 34), "Je moet van het getekende werkstuk");
    EXPECT_EQ(runner.snapshot("next").text_at(21, 2, 38), "Ik geef in de tekening een maat aan en");
}

// Exercise part 1's demonstration: a drag over the scale region slides the
// vernier a millimetre a key, as far as the mouse went (nearest whole
// millimetre, 27 mm to start with, 0–40 mm), the value line following; the
// arrow, locked in its column, follows the mouse up and down otherwise.
const MouseCase kDemonstration[] = {
    {"a drag of 3 mm", "<press 300 50><mouse 330 50><release>", repeat("<right>", 3)},
    {"a drag of 2.6 mm, to the nearest", "<press 300 50><mouse 320 60><mouse 326 70><release>", repeat("<right>", 3)},
    {"a drag back of 5 mm", "<press 300 50><release 250 80>", repeat("<left>", 5)},
    {"a drag beyond 0 mm", "<press 600 50><release 0 50>", repeat("<left>", 27)},
    {"a drag beyond 40 mm", "<press 10 50><release 639 50>", repeat("<right>", 13)},
    {"the arrow follows the mouse", "<mouse 100 150>", repeat("<down>", 9)},
    {"drag, then click VERDER", "<press 300 50><release 320 50><click 560 130>", repeat("<right>", 2) + kClick},
    {"a click beside VERDER misses", "<click 560 150>", repeat("<down>", 9) + " "},
};

class ZeroMarkDemonstration : public testing::TestWithParam<MouseCase> {};

TEST_P(ZeroMarkDemonstration, TheMouseLeavesTheScreenTheKeysLeave) {
    Runner runner;
    install_caliper_picture(runner);
    EXPECT_EQ(screen_difference(runner, kStartLesson + repeat(kClick, 6), GetParam().mouse, GetParam().keys), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroMarkDemonstration, testing::ValuesIn(kDemonstration));

// Screen 12's practice run of the number strip: a press on a number and a
// drag over the strip take the highlight there by the keys' steps.
const MouseCase kStripPractice[] = {
    {"a click on 5", "<click 148 107>", repeat("<right>", 5)},
    {"a click on 25", "<click 148 123>", "<down>" + repeat("<right>", 5)},
    {"a click on 39", "<click 484 123>", "<left>"},
    {"a drag along the top row to 19", "<press 30 106><mouse 200 106><mouse 490 108><release>", repeat("<right>", 19)},
    {"a drag down to the bottom row", "<press 150 106><mouse 150 126><release 100 126>", "<down>" + repeat("<right>", 3)},
    {"a drag beyond the strip's end", "<press 400 106><release 639 199>", "<down>" + repeat("<right>", 19)},
    {"a click beside the strip does nothing", "<click 150 150>", ""},
    {"a move without a press does nothing", "<mouse 150 106>", ""},
    {"a click, then the space bar", "<click 148 107> ", repeat("<right>", 5) + " "},
};

class NumberStripPractice : public testing::TestWithParam<MouseCase> {};

TEST_P(NumberStripPractice, TheMouseLeavesTheScreenTheKeysLeave) {
    Runner runner;
    install_caliper_picture(runner);
    EXPECT_EQ(screen_difference(runner, keys_to_zero_mark_problems() + repeat(kClick, 24), GetParam().mouse,
                                GetParam().keys),
              "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberStripPractice, testing::ValuesIn(kStripPractice));

}  // namespace
}  // namespace vm::test
