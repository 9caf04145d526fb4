/*
 * Checks three ways of writing a float as text: a standard form that turns to an exponent when
 * plain digits would run too long, a fixed form that writes the same digits out in full, and a
 * picture of # places. The first two round to seven significant digits and put a blank where a
 * minus would stand.
 */
#include "services/numbers/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

class StandardForm : public testing::TestWithParam<NumberCase> {};

TEST_P(StandardForm, WritesTheNumberAsTheCoursewareShowsIt) {
    EXPECT_EQ(number_to_text(GetParam().value), GetParam().text);
}

// A value below one stays plain while its rounded digits need at most seven decimal places: 1e-7
// gives .0000001, but 1/30 would need eight (.03333334) and gets an exponent. On the large side
// 9999999 is still plain and 10000000 is not. 9.9999999f is already exactly 10 as a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardForm,
    testing::Values(NumberCase{0, " 0"}, NumberCase{3, " 3"}, NumberCase{-3, "-3"}, NumberCase{0.5f, " .5"},
                    NumberCase{0.05f, " .05"}, NumberCase{1.0f / 30, " 3.333334E-02"}, NumberCase{24.66f, " 24.66"},
                    NumberCase{-0.25f, "-.25"}, NumberCase{1234567, " 1234567"}, NumberCase{9999999, " 9999999"},
                    NumberCase{10000000, " 1E+07"}, NumberCase{12345678, " 1.234568E+07"},
                    NumberCase{0.1f, " .1"}, NumberCase{0.11f, " .11"}, NumberCase{100, " 100"},
                    NumberCase{99.995f, " 99.995"}, NumberCase{1.0f / 3, " .3333333"},
                    NumberCase{2.0f / 3, " .6666667"}, NumberCase{1e-8f, " 1E-08"},
                    NumberCase{0.01f, " .01"}, NumberCase{0.001f, " .001"}, NumberCase{1e-7f, " .0000001"},
                    NumberCase{123456.7f, " 123456.7"}, NumberCase{3e38f, " 3E+38"},
                    NumberCase{9.9999999f, " 10"}));

TEST(StandardForm, RoundsHalfUpOnTheEighthDigit) {
    // Stored as 1.234567523..., 0.123456746... and 0.123456850...: the eighth digit decides.
    EXPECT_EQ(number_to_text(1.2345675f), " 1.234568");
    // An eighth digit of 4 leaves 1234567 as it is; in the next line a 5 lifts 1234568 to 1234569.
    EXPECT_EQ(number_to_text(0.12345675f), " .1234567");
    EXPECT_EQ(number_to_text(0.12345685f), " .1234569");
}

TEST(FixedForm, WritesTheSameDigitsWithoutAnExponent) {
    EXPECT_EQ(number_to_fixed_text(1.0f / 30), " .03333334");
    EXPECT_EQ(number_to_fixed_text(-1e-8f), "-.00000001");
    // Rounding to seven digits gives 1234568, and a zero fills the eighth place.
    EXPECT_EQ(number_to_fixed_text(12345678), " 12345680");
    EXPECT_EQ(number_to_fixed_text(0.25f), " .25");
    EXPECT_EQ(number_to_fixed_text(0), " 0");
}

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << "\""; }

struct PictureCase {
    const char* picture;
    float value;
    const char* text;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.picture << " with " << c.value << " -> \"" << c.text << "\"";
}

class Picture : public testing::TestWithParam<PictureCase> {};

TEST_P(Picture, PlacesTheDigitsInThePicture) {
    EXPECT_EQ(format_picture(GetParam().picture, GetParam().value), GetParam().text);
}

// A number that does not fit gives % and its standard form. A minus takes a # place, so -10.5 is
// too wide for ##.## while 10 fits. Rounding comes before that check: 99.996 becomes 100.00 and
// overflows, though its text shows the unrounded value, and -0.001 rounds to zero and loses its
// sign. 2.675 is stored just below the half yet gives 2.68, so the decimal digits are rounded, not
// the stored value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Picture,
    testing::Values(PictureCase{"##.##", 9.9f, " 9.90"}, PictureCase{"##.##", 10, "10.00"},
                    PictureCase{"##", 5, " 5"}, PictureCase{"##.##", 0.5f, " 0.50"},
                    PictureCase{"##.##", -0.5f, "-0.50"}, PictureCase{"##.##", -5.25f, "-5.25"},
                    PictureCase{"## ", 7, " 7 "}, PictureCase{" ##", 12, " 12"}, PictureCase{" ## ", 3, "  3 "},
                    PictureCase{"##.###", 0.125f, " 0.125"}, PictureCase{"##.### ", 1.0f / 30, " 0.033 "},
                    PictureCase{"###.##", 24.66f, " 24.66"}, PictureCase{" ###.##", 100, " 100.00"},
                    PictureCase{" ###.## ", 0.04f, "   0.04 "}, PictureCase{"##.##", 123.4f, "% 123.4"},
                    PictureCase{"##", 100, "% 100"}, PictureCase{"##.##", -10.5f, "%-10.5"},
                    PictureCase{"###.##", 1000, "% 1000"}, PictureCase{"##.##", 9.999f, "10.00"},
                    PictureCase{"##.##", 99.996f, "% 99.996"}, PictureCase{"##.##", 2.675f, " 2.68"},
                    PictureCase{"##.##", -0.001f, " 0.00"}));

}  // namespace
}  // namespace vm
