/*
 * Checks the figures that run_statistics derives from the first n measures of a lesson and leaves
 * in the state's statistics. Each test starts from a lesson without deviations, changes a few
 * values, runs the statistics and reads the figures back, so what it expects follows from those
 * changes alone. The largest and mean error take in every deviation, also one within tolerance,
 * while the error count and the grade depend only on measures judged wrong.
 */
#include "judgement/statistics.h"

#include <gtest/gtest.h>

#include <ostream>

#include "services/numbers/number_format.h"

namespace vm {
namespace {

// Thirty reference values 10, 11, ..., 39 mm, all measured exactly.
ProgramState exact_lesson() {
    ProgramState s;
    // Measures are numbered from 1, so index 0 stays out of use. Whole numbers this small are
    // exact as singles, which makes an untouched measure deviate by exactly 0.
    for (int i = 1; i <= 30; ++i) s.reference_values[i] = s.measured_values[i] = static_cast<float>(9 + i);
    return s;
}

// Compares the mean exactly too, so it suits only cases whose deviations are exact in binary, such
// as 0.5 and 0.25; others need EXPECT_NEAR.
void expect_figures(const MeasureStatistics& got, const MeasureStatistics& want) {
    EXPECT_EQ(got.error_count, want.error_count);
    EXPECT_EQ(got.largest_error, want.largest_error);
    EXPECT_EQ(got.largest_error_measure, want.largest_error_measure);
    EXPECT_EQ(got.mean_error, want.mean_error);
    EXPECT_EQ(got.grade, want.grade);
}

TEST(Statistics, AllExactGivesNoErrorAndGradeTen) {
    ProgramState s = exact_lesson();
    run_statistics(s, 30);
    expect_figures(s.statistics, {.error_count = 0, .largest_error = 0, .largest_error_measure = 0,
                                  .mean_error = 0, .grade = 10});
}

// A later measure must exceed the largest error so far to replace it; an equal one does not.
TEST(Statistics, EqualLargestDeviationsLeaveTheTitleWithTheFirstMeasure) {
    ProgramState s = exact_lesson();
    s.reference_values[3] = s.reference_values[7] = 10;
    s.measured_values[3] = s.measured_values[7] = 10.05f;
    run_statistics(s, 30);
    EXPECT_EQ(s.statistics.largest_error, 10.05f - 10);
    EXPECT_EQ(format_picture("##.##", s.statistics.largest_error), " 0.05");
    EXPECT_EQ(s.statistics.largest_error_measure, 3);
    EXPECT_EQ(s.statistics.error_count, 0);
}

TEST(Statistics, OneMeasureOffByTwoTenthsGivesNineAndAHalf) {
    ProgramState s = exact_lesson();
    s.measured_values[12] = 21.2f;  // reference 21
    run_statistics(s, 30);
    EXPECT_EQ(s.statistics.error_count, 1);
    EXPECT_EQ(s.statistics.grade, 9.5f);
    EXPECT_EQ(s.statistics.largest_error_measure, 12);
    // 21.2 has no exact single, hence the margin. The mean is taken over all 30 measures, not over
    // the wrong ones: 0.2 / 30 is about 0.0067, shown as 0.007.
    EXPECT_NEAR(s.statistics.mean_error, 0.2 / 30, 1e-7);
    EXPECT_EQ(format_picture("##.###", s.statistics.mean_error), " 0.007");
}

TEST(Statistics, CountsOnlyTheMeasuresDoneSoFar) {
    ProgramState s = exact_lesson();
    s.measured_values[2] = 11.5f;   // 0.5 too large
    s.measured_values[5] = 13.75f;  // 0.25 too small
    // Measure 6 is 5 mm off its reference of 15 and would become the largest error if it were
    // counted. Without it the mean is (0.5 + 0.25) / 5 = 0.15.
    s.measured_values[6] = 20;      // beyond n
    run_statistics(s, 5);
    expect_figures(s.statistics, {.error_count = 2, .largest_error = 0.5f, .largest_error_measure = 2,
                                  .mean_error = 0.15f, .grade = 9});
}

// Both runs must use the same state: the second sets the largest error back to 0 but leaves
// measure 4 standing from the first. A nonzero measure number is therefore no sign that anything
// deviates.
TEST(Statistics, KeepsTheLargestErrorMeasureWhenNothingDeviates) {
    ProgramState s = exact_lesson();
    s.measured_values[4] = 13.3f;
    run_statistics(s, 30);
    s.measured_values[4] = 13;
    run_statistics(s, 30);
    EXPECT_EQ(s.statistics.largest_error, 0);
    EXPECT_EQ(s.statistics.largest_error_measure, 4);
}

TEST(Statistics, CountsAnExactElevenHundredthsAsTheJudgementDoes) {
    ProgramState s = exact_lesson();
    s.reference_values[1] = 10;
    s.measured_values[1] = 10.11f;  // right
    s.reference_values[2] = 20;
    s.measured_values[2] = 20.11f;  // wrong
    run_statistics(s, 30);
    EXPECT_EQ(s.statistics.error_count, 1);
}

struct GradeCase {
    int errors;
    float grade;
};

void PrintTo(const GradeCase& c, std::ostream* os) { *os << c.errors << " errors -> " << c.grade; }

class Grade : public testing::TestWithParam<GradeCase> {};

TEST_P(Grade, FallsByAHalfPerErrorDownToOne) {
    ProgramState s = exact_lesson();
    // A whole millimetre is far outside the tolerance, so exactly this many measures are wrong.
    for (int i = 1; i <= GetParam().errors; ++i) s.measured_values[i] += 1;
    run_statistics(s, 30);
    EXPECT_EQ(s.statistics.error_count, GetParam().errors);
    EXPECT_EQ(s.statistics.grade, GetParam().grade);
}

// 18 errors reach the floor exactly, 10 - 18 x 0.5 = 1; 19 would give 0.5 and is the first case
// that the floor holds at 1.
INSTANTIATE_TEST_SUITE_P(Cases, Grade,
                         testing::Values(GradeCase{0, 10}, GradeCase{1, 9.5f}, GradeCase{2, 9}, GradeCase{5, 7.5f},
                                         GradeCase{17, 1.5f}, GradeCase{18, 1}, GradeCase{19, 1}, GradeCase{20, 1},
                                         GradeCase{21, 1}, GradeCase{30, 1}));

}  // namespace
}  // namespace vm
