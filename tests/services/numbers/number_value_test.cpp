/*
 * Checks that number_value reads the number at the start of a text, past a leading blank, and
 * gives 0 when there is none.
 */
#include "services/numbers/number_value.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {
namespace {

struct ValueCase {
    const char* text;
    float value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << "\"" << c.text << "\" -> " << c.value; }

class NumberValue : public testing::TestWithParam<ValueCase> {};

TEST_P(NumberValue, ReadsTheNumberAtTheStartOfTheText) {
    EXPECT_EQ(number_value(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Reading stops at the first character that cannot continue the number: 12.34.5 gives 12.34, and
// 1/2 gives 1, not a half, since the slash is no division.
INSTANTIATE_TEST_SUITE_P(Texts, NumberValue,
                         testing::Values(ValueCase{"12.5", 12.5f}, ValueCase{"1/2", 1}, ValueCase{".", 0},
                                         ValueCase{"", 0}, ValueCase{" 12.5", 12.5f}, ValueCase{" .05", 0.05f},
                                         ValueCase{"12.34.5", 12.34f}, ValueCase{"007", 7},
                                         ValueCase{"5.", 5}, ValueCase{"/5", 0}, ValueCase{"-3.25", -3.25f},
                                         ValueCase{"123456", 123456}, ValueCase{"0.0001", 0.0001f}));

}  // namespace
}  // namespace vm
