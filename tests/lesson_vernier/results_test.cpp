// Lesson 2's results screen: the grade from the three error counts, and the
// teacher code that alone closes the screen.
#include <gtest/gtest.h>

#include <regex>

#include "lesson_vernier/lesson_two_support.h"
#include "lesson_vernier/results_screen.h"
#include "services/numbers/number_format.h"

namespace vm::test {
namespace {

struct GradeCase {
    ErrorCounts errors;  // S = e1 + 2·e2 + 3·e3
    const char* shown;
};

constexpr GradeCase kGrades[] = {
    {{0, 0, 0}, "10.00"},   // S 0
    {{1, 0, 0}, " 9.90"},   // S 1
    {{0, 1, 0}, " 9.70"},   // S 2
    {{0, 0, 1}, " 9.50"},   // S 3
    {{2, 1, 0}, " 9.40"},   // S 4
    {{0, 1, 1}, " 9.20"},   // S 5
    {{6, 0, 0}, " 9.00"},   // S 6
    {{1, 3, 1}, " 8.40"},   // S 10
    {{10, 10, 0}, " 5.00"},  // S 30
    {{9, 10, 10}, " 0.20"},  // S 59
    {{10, 10, 10}, " 0.00"},  // S 60
};

TEST(LessonTwoGrade, CostsASixthOfAPointAWeightedErrorRoundedUpToATenth) {
    for (const GradeCase& c : kGrades) {
        EXPECT_EQ(format_picture("##.##", lesson_two_grade(c.errors)), c.shown)
            << c.errors.zero_mark << " " << c.errors.whole_mm << " " << c.errors.tenths;
    }
}

struct CodeCase {
    const char* typed;  // on the results screen, after its building
    bool closes;
};

// The teacher code is "KOLBA"; the screen is built again (and the typing
// forgotten) after Enter with anything else and at the eleventh character.
constexpr CodeCase kCodes[] = {
    {"KOLBA<enter>", true},
    {"kolba<enter>", true},
    {"KoLbA<enter>", true},
    {"KOLBAX<enter>", false},
    {"KOLBAX<enter>KOLBA<enter>", true},
    {"<enter>KOLBA<enter>", true},
    {"KOLBX<bs>A<enter>", false},                 // Backspace is a character, not a correction
    {"abcdefghijkKOLBA<enter>", true},            // the eleventh character starts afresh
    {"abcdefghijKOLBA<enter>", false},            // ... here that is the K
    {"<up><up><up>abcdeKOLBA<enter>", true},      // a cursor key counts two
    {"<f1>KOLBA<enter>", false},
    {"KOLBA", false},                             // no Enter
};

// The keys name a case in the test list.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << "\"" << c.typed << "\""; }

class TeacherCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(TeacherCode, OnlyTheTeacherCodeConfirmedWithEnterClosesTheResults) {
    Runner runner;
    install_caliper_picture(runner);
    RunResult r = runner.run(keys_to_results() + GetParam().typed + "<snap after>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot after = runner.snapshot("after");
    if (GetParam().closes) {
        EXPECT_EQ(after.text_at(10, 5, 15), "Maak Uw keuze !") << GetParam().typed;
    } else {
        EXPECT_EQ(after.text_at(10, 2, 47), "Deel 2 : Aanwijzen van de hele millimeter maat.") << GetParam().typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Typing, TeacherCode, ::testing::ValuesIn(kCodes));

TEST(LessonTwoResults, ShowTheCountsAndTheGradeAndPutThePromptOnRow25) {
    Runner runner;
    install_caliper_picture(runner);
    RunResult r = runner.run(keys_to_results() + "abc<snap results>");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot s = runner.snapshot("results");
    EXPECT_EQ(s.header.substr(0, 6), "mode=0");
    EXPECT_EQ(s.text_at(2, 2, 53), "Behaalde resultaten over leren aflezen van de nonius.");
    EXPECT_EQ(s.text_at(5, 2, 58), "Deel 1 : De nonius nul op een hele millimeter maat zetten.");
    EXPECT_EQ(s.text_at(10, 2, 47), "Deel 2 : Aanwijzen van de hele millimeter maat.");
    EXPECT_EQ(s.text_at(15, 2, 68), "Deel 3 : De nonius op 1/10 millimeter nauwkeurig op een maat zetten.");
    // The counts of a pupil who answered without looking; the complete run checks known ones.
    for (int row : {7, 12, 17})
        EXPECT_TRUE(std::regex_match(s.text_at(row, 1, 80), std::regex(" Van de 10 sommen waren er : \\d+  fout ! *")))
            << s.text_at(row, 1, 80);
    EXPECT_TRUE(std::regex_match(s.text_at(20, 1, 80), std::regex(" Cijfer : [ 1]\\d\\.\\d0 *"))) << s.text_at(20, 1, 80);
    EXPECT_EQ(s.text_at(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(s.text_at(25, 1, 54), "Verder ? Type dan de code. Niet op het scherm te zien.");
    EXPECT_EQ(s.attribute(2, 2), 0x0E);
    EXPECT_EQ(s.attribute(7, 2), 0x0B);
    EXPECT_EQ(s.attribute(20, 2), 0x0F);
    EXPECT_EQ(s.attribute(25, 1), 0x0E);
}

}  // namespace
}  // namespace vm::test
