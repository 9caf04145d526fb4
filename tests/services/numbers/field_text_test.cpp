/*
 * Runs field_text over a table of values and widths and compares the whole returned string,
 * leading blank included.
 */
#include "services/numbers/field_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {
namespace {

struct FieldCase {
    float value;
    int width;
    const char* text;
};

// googletest finds this by argument-dependent lookup, so it must stay in FieldCase's namespace. A
// failing case then reads as: 9.5 in 3 -> "9.5".
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.value << " in " << c.width << " -> \"" << c.text << "\""; }

class FieldText : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldText, KeepsTheSignBlankOnlyWhenTheTextIsShort) {
    EXPECT_EQ(field_text(GetParam().value, GetParam().width), GetParam().text);
}

// The sign blank stays while blank and number fit the width together: " 10" fills 3, but 9.5 would
// need 4 and loses it. Surplus digits are cut, not rounded: 123.4567 in 6 gives 123.45.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldText,
    testing::Values(FieldCase{10, 3, " 10"}, FieldCase{9.5f, 3, "9.5"}, FieldCase{9, 3, " 9"},
                    FieldCase{7.5f, 3, "7.5"}, FieldCase{1, 3, " 1"}, FieldCase{0.5f, 6, " .5"},
                    FieldCase{0.37f / 3, 6, ".12333"}, FieldCase{0.25f, 6, " .25"}, FieldCase{1.5f, 6, " 1.5"},
                    FieldCase{0, 6, " 0"}, FieldCase{5, 2, " 5"}, FieldCase{12, 2, "12"}, FieldCase{0, 2, " 0"},
                    FieldCase{12.345f, 6, "12.345"}, FieldCase{123.4567f, 6, "123.45"},
                    // Below 0.1 the conversion turns to the exponent form; the field keeps the fixed one.
                    FieldCase{0.1f / 3, 6, ".03333"}, FieldCase{0.2f / 30, 6, ".00666"},
                    FieldCase{0.05f, 6, " .05"}, FieldCase{0.0123f, 6, " .0123"}));

}  // namespace
}  // namespace vm
