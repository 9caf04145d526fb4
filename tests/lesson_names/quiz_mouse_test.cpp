// The mouse in lesson 1's quiz: it moves the arrow up and down the name
// column to the name nearest to it, a name a step as the cursor keys do and
// never past the first or the last, and a press of its button brings the
// arrow to it and answers as the space bar does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lesson_names/names_lesson_keys.h"
#include "support/measuring_lesson_keys.h"
#include "support/runner.h"
#include "support/same_screen.h"

namespace vm::test {
namespace {

// From the main menu through both introduction screens, the tour and the
// quiz's introduction to its pointer practice; the arrow stands at the
// first name (y 104), the names follow every 16 pixels down to y 184.
const std::string kToPractice = kStartLessonOne + kIntroAndTour;

struct QuizCase {
    const char* what;
    std::string mouse;
    std::string keys;
};

void PrintTo(const QuizCase& c, std::ostream* out) { *out << c.what; }

const QuizCase kQuiz[] = {
    {"to the second name", "<mouse 150 120>", "<down>"},
    {"to the nearest name", "<mouse 30 150>", repeat("<down>", 3)},
    {"below the last name", "<mouse 10 199>", repeat("<down>", 5)},
    {"above the first name", "<mouse 140 0>", ""},
    {"there and back", "<mouse 140 184><mouse 140 130>", repeat("<down>", 2)},
    {"keys, then the mouse", "<down><down><down><down><mouse 140 120>", "<down>"},
    // The practice ends on a click; question 1 asks for the Dieptemaat, the fourth name.
    {"a click ends the practice", "<click 140 104>", " "},
    {"a right answer by clicks", "<click 140 104><click 140 152>", " " + repeat("<down>", 3) + " "},
    {"a wrong answer by clicks", "<click 140 104><click 140 168>", " " + repeat("<down>", 4) + " "},
    {"a release answers nothing", "<click 140 104><release 140 152>", " " + repeat("<down>", 3)},
};

class QuizPointer : public testing::TestWithParam<QuizCase> {};

TEST_P(QuizPointer, TheMouseLeavesTheScreenTheKeysLeave) {
    Runner runner;
    runner.install_class_files();
    EXPECT_EQ(screen_difference(runner, kToPractice, GetParam().mouse, GetParam().keys), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuizPointer, testing::ValuesIn(kQuiz));

// The mouse moved during the tour, where it means nothing, then pressed in
// the practice without moving: the press brings the arrow to it first.
TEST(QuizPointer, APressWithoutAMoveAnswersWhereTheMouseIs) {
    Runner runner;
    runner.install_class_files();
    const std::string to_the_last_tour_step =
        kStartLessonOne + "  " + expect(kFirstTourStep) + "     " + expect(kLastTourStep);
    EXPECT_EQ(screen_difference(runner, to_the_last_tour_step, "<mouse 140 152> <click>", " " + repeat("<down>", 3) + " "),
              "");
}

TEST(QuizPointer, AClickOnTheRightNameIsJudgedRight) {
    Runner runner;
    runner.install_class_files();
    ASSERT_EQ(runner.run(kToPractice + "<click 140 104><click 140 152><snap judged>").status, 0);
    EXPECT_EQ(runner.snapshot("judged").text_at(14, 25, 12), "Goed gedaan.");
}

}  // namespace
}  // namespace vm::test
