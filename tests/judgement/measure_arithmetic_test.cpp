/*
 * Checks how a pupil's typed measurement becomes a number and how that number is judged against a
 * reference value. Typed text goes through measured_value_of, and the single it yields goes on to
 * within_tolerance, so the judgement cases cover both steps together; deviation is checked by
 * itself on given singles. Floats are compared with EXPECT_EQ, without a margin, because one unit
 * in the last place can turn a verdict at the edge of the tolerance.
 */
#include "judgement/measure_arithmetic.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {
namespace {

struct TypedCase {
    const char* typed;
    float stored;  // the single nearest to the hundredth the pupil gets
};

// The stream prints six significant digits, so neighbouring singles near 24.66 look alike here
// although the test tells them apart.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << "\"" << c.typed << "\" -> " << c.stored; }

class TypedValue : public testing::TestWithParam<TypedCase> {};

// Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and
// "12/5" gives 12. Text without digits gives 0, not an error, and rounding may carry into the
// whole part, as from 99.995 to 100.
TEST_P(TypedValue, IsReadRoundedToHundredthsAndStoredAsASingle) {
    EXPECT_EQ(measured_value_of(GetParam().typed), GetParam().stored);
}

// A typed third decimal 5 goes up or down as the double nearest to the typed
// text lies above or below it: 24.655 is 24.655000000000001136..., 24.665 is
// 24.664999999999999147..., 0.015 is 0.01499999999999999944...
INSTANTIATE_TEST_SUITE_P(Cases, TypedValue,
                         testing::Values(TypedCase{"24.654", 24.65f}, TypedCase{"24.656", 24.66f},
                                         TypedCase{"24.655", 24.66f}, TypedCase{"24.645", 24.64f},
                                         TypedCase{"24.665", 24.66f}, TypedCase{"0.015", 0.01f},
                                         TypedCase{"12.345", 12.35f}, TypedCase{"99.995", 100.0f},
                                         TypedCase{"1.2.3", 1.2f}, TypedCase{"12/5", 12.0f}, TypedCase{"/", 0.0f},
                                         TypedCase{".", 0.0f}, TypedCase{"", 0.0f}, TypedCase{"0024.6", 24.6f},
                                         TypedCase{"24.65", 24.65f}, TypedCase{".5", 0.5f}, TypedCase{"7.", 7.0f},
                                         TypedCase{"999999", 999999.0f}, TypedCase{".004", 0.0f},
                                         TypedCase{".005", 0.01f}));

struct JudgementCase {
    float reference;
    const char* typed;
    bool right;
};

void PrintTo(const JudgementCase& c, std::ostream* os) {
    *os << c.typed << " against " << c.reference << (c.right ? " right" : " wrong");
}

class Judgement : public testing::TestWithParam<JudgementCase> {};

// Against 24.65, typed 24.76 is wrong but 24.54 is right, though both differ by 0.11 in their
// digits: the edge need not fall alike on both sides.
TEST_P(Judgement, IsRightOnlyStrictlyInsideTheTolerance) {
    const JudgementCase& c = GetParam();
    EXPECT_EQ(within_tolerance(measured_value_of(c.typed), c.reference), c.right);
}

// A difference of exactly 0.11 in the typed digits is decided by the single
// values: 20.11f − 20 is above the single nearest to 0.11, 10.11f − 10 below.
INSTANTIATE_TEST_SUITE_P(
    Cases, Judgement,
    testing::Values(JudgementCase{24.65f, "24.65", true}, JudgementCase{24.65f, "24.75", true},
                    JudgementCase{24.65f, "24.55", true}, JudgementCase{24.65f, "24.76", false},
                    JudgementCase{24.65f, "24.54", true}, JudgementCase{24.65f, "24.53", false},
                    JudgementCase{10.0f, "10.11", true}, JudgementCase{10.0f, "9.89", true},
                    JudgementCase{20.0f, "20.11", false}, JudgementCase{20.0f, "19.89", false},
                    JudgementCase{12.34f, "12.45", true}, JudgementCase{12.34f, "12.23", false},
                    JudgementCase{0.0f, ".1", true}, JudgementCase{0.0f, ".12", false}));

// The sign is dropped: a value below the reference gives a positive deviation too.
TEST(Deviation, IsTheExactDifferenceOfTheTwoSingles) {
    EXPECT_EQ(deviation(24.76f, 24.65f), static_cast<double>(24.76f) - static_cast<double>(24.65f));
    EXPECT_EQ(deviation(24.53f, 24.65f), static_cast<double>(24.65f) - static_cast<double>(24.53f));
    EXPECT_EQ(deviation(5.0f, 5.0f), 0.0);
}

}  // namespace
}  // namespace vm
