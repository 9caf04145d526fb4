// The overview's arithmetic on small cases worked out by hand: quantiles,
// the test for a suspect reference value, and the texts of its CSV files.
#include <gtest/gtest.h>

#include "overview/csv_tables.h"
#include "overview/dutch_text.h"
#include "overview/quantile.h"
#include "overview/suspect_reference.h"

namespace vm {
namespace {

// `sorted` must be in ascending order. The position is p times (count - 1), counted from 0, and a
// fraction interpolates between neighbours: for 1, 2, 3, 10 and p 0.75 it is 2.25, which gives 3 +
// 0.25 * 7 = 4.75.
struct QuantileCase {
    std::vector<double> sorted;
    double p;
    double expected;
};

void PrintTo(const QuantileCase& c, std::ostream* os) {
    *os << c.sorted.size() << " values, p " << c.p;
}

class Quantiles : public testing::TestWithParam<QuantileCase> {};

TEST_P(Quantiles, InterpolateBetweenTheOrderStatistics) {
    EXPECT_DOUBLE_EQ(quantile(GetParam().sorted, GetParam().p), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Quantiles,
                         testing::Values(QuantileCase{{4}, 0.5, 4},                 // one value
                                         QuantileCase{{1, 2, 3}, 0.5, 2},           // the middle one
                                         QuantileCase{{1, 2, 3, 10}, 0.5, 2.5},     // halfway between the middle two
                                         QuantileCase{{1, 2, 3, 10}, 0.25, 1.75},   // position 0.75
                                         QuantileCase{{1, 2, 3, 10}, 0.75, 4.75},   // position 2.25
                                         QuantileCase{{1, 2, 3, 10}, 1, 10}));      // the largest

// `value` and `agreeing` are compared only when `flagged` is true; the other cases leave them at
// 0.
struct SuspectCase {
    const char* what;
    std::vector<float> measured;
    float reference;
    bool flagged;
    double value;  // the median of the agreeing pupils
    int agreeing;
};

void PrintTo(const SuspectCase& c, std::ostream* os) { *os << c.what; }

class SuspectReference : public testing::TestWithParam<SuspectCase> {};

TEST_P(SuspectReference, FlagsAClearMajorityThatAgreesAwayFromTheReference) {
    const SuspectCase& c = GetParam();
    std::optional<Agreement> agreement = suspect_reference(c.measured, c.reference);
    // An assertion that stops the test, so that the lines below never read an empty optional.
    ASSERT_EQ(agreement.has_value(), c.flagged);
    if (!c.flagged) return;
    EXPECT_NEAR(agreement->value, c.value, 1e-5);  // single precision values
    EXPECT_EQ(agreement->pupils, c.agreeing);
}

// The cases pin the limits from both sides. Five agreeing pupils are enough and four are not; five
// of seven is more than two thirds and five of eight is less. Agreement is between all members of
// the group, not between neighbours: in the last case 34.30 to 34.40 lie within 0.10, so 34.60 is
// left out and the median of the five is 34.36.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuspectReference,
    testing::Values(
        // 16.95 and 17.10 are more than the tolerance apart: five of the six agree with one another.
        SuspectCase{"six of six 0.40 below, five of them agreeing", {17.00f, 17.05f, 16.95f, 17.00f, 17.10f, 17.05f},
                    17.40f, true, 17.00, 5},
        SuspectCase{"five of seven agree, one far off, one right",
                    {16.00f, 16.02f, 16.04f, 16.06f, 16.08f, 17.30f, 16.50f}, 16.50f, true, 16.04, 5},
        SuspectCase{"four agree: too few", {17.00f, 17.00f, 17.00f, 17.00f}, 17.40f, false, 0, 0},
        SuspectCase{"five of eight agree: less than two thirds",
                    {17.00f, 17.00f, 17.00f, 17.00f, 17.00f, 17.40f, 17.40f, 17.40f}, 17.40f, false, 0, 0},
        SuspectCase{"the class agrees with the reference", {20.00f, 20.00f, 20.05f, 19.95f, 20.00f, 20.00f}, 20.00f,
                    false, 0, 0},
        SuspectCase{"the group reaches the reference value", {17.20f, 17.25f, 17.25f, 17.30f, 17.30f, 17.25f},
                    17.40f, false, 0, 0},
        SuspectCase{"spread wider than the tolerance", {16.60f, 16.80f, 17.00f, 17.20f, 17.40f, 17.60f}, 18.50f,
                    false, 0, 0},
        SuspectCase{"six of seven agree and fail, the seventh passes near them",
                    {34.24f, 34.24f, 34.24f, 34.24f, 34.24f, 34.24f, 34.14f}, 34.05f, true, 34.24, 6},
        SuspectCase{"five in a row, each near the next but the ends 0.20 apart",
                    {34.30f, 34.35f, 34.40f, 34.45f, 34.50f}, 34.05f, false, 0, 0},
        SuspectCase{"five within 0.10 of one another, a sixth beyond them",
                    {34.30f, 34.32f, 34.36f, 34.38f, 34.40f, 34.60f}, 34.05f, true, 34.36, 5}));

// The tests of the CSV text vary only the name; the grade is a plain valid mark and the measures
// stay as a new object has them.
PupilFigures pupil_named(const std::string& name) {
    PupilFigures pupil;
    pupil.results.name = name;
    pupil.statistics.grade = 10;
    return pupil;
}

TEST(OverviewCsv, APupilsTextNeverBecomesAFormulaOrASecondField) {
    ClassFigures figures;
    for (const char* name : {"=HYPERLINK(\"x\")", "DE;WIT", "+1", "-1", "@SUM", "", "JAN\"SEN"})
        figures.pupils.push_back(pupil_named(name));
    std::string csv = pupils_csv(figures);
    // Skips the three bytes of the byte-order mark.
    std::string text = csv.substr(3);
    // Two rules at once: the apostrophe keeps a spreadsheet from reading the name as a formula,
    // and the quotes inside force the field to be quoted with each of them doubled. The leading CR
    // LF in these searches ties the match to the first field of a row.
    EXPECT_NE(text.find("\r\n\"'=HYPERLINK(\"\"x\"\")\";"), std::string::npos) << text;
    // A semicolon separates the fields, so a name holding one must be quoted.
    EXPECT_NE(text.find("\r\n\"DE;WIT\";"), std::string::npos);
    EXPECT_NE(text.find("\r\n'+1;"), std::string::npos);
    EXPECT_NE(text.find("\r\n'-1;"), std::string::npos);
    EXPECT_NE(text.find("\r\n'@SUM;"), std::string::npos);
    // An empty name gets a text of its own, so the row can still be recognised.
    EXPECT_NE(text.find("\r\n(zonder naam);"), std::string::npos);
    EXPECT_NE(text.find("\r\n\"JAN\"\"SEN\";"), std::string::npos);
}

struct TextCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(OverviewText, DecimalCommaWithoutANegativeZero) {
    // A value that rounds to zero loses its minus sign, as -0.004 does at two decimals, while
    // -0.051 at three decimals keeps it.
    const TextCase cases[] = {{12.5, 2, "12,50"},   {-0.051, 3, "-0,051"}, {-0.0001, 3, "0,000"},
                              {-0.004, 2, "0,00"}, {100, 2, "100,00"}};
    for (const TextCase& c : cases) EXPECT_EQ(decimal_comma(c.value, c.decimals), c.expected) << c.value;
    EXPECT_EQ(grade_text(10), "10");
    EXPECT_EQ(grade_text(7.5f), "7,5");
    // Means of whole and half marks: ties round up, as a teacher rounds.
    EXPECT_EQ(mean_mark_text((10 + 10 + 9 + 8) / 4.0), "9,3");
    // 35 / 4 = 8.75 is a tie and goes up to 8,8. The mean above it, 9.25, tells the rules apart:
    // rounding ties to even would give 9,2.
    EXPECT_EQ(mean_mark_text((10 + 10 + 9 + 6) / 4.0), "8,8");
    // 27.5 / 3 = 9.1667, an ordinary rounding with no tie.
    EXPECT_EQ(mean_mark_text((10 + 9.5 + 8) / 3.0), "9,2");
    // A third decimal appears only when it is needed: 17.025 keeps it.
    EXPECT_EQ(millimetres_text(17.0f / 2 + 17.05f / 2), "17,025") << "a median between two hundredths";
    // Widening 20.11f to double leaves a small error far behind the decimal point, which must not
    // bring out a third decimal.
    EXPECT_EQ(millimetres_text(static_cast<double>(20.11f)), "20,11") << "a single's hundredth";
}

}  // namespace
}  // namespace vm
