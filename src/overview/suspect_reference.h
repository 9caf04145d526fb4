#pragma once
// A reference value that is probably wrong: a clear majority of the class
// agree with one another within the tolerance, yet none of them with the
// reference value. A wrong value in MEETGEGE.VES makes every pupil fail that
// measure; this is how the overview points it out.
#include <optional>
#include <vector>

namespace vm {

// At least this many pupils, and at least two thirds of the class.
inline constexpr int kFewestAgreeing = 5;

struct Agreement {
    double value;  // the median of the agreeing pupils' values
    int pupils;
};

// The agreement found among the pupils' values of one measure: the largest
// group of the values that miss `reference` and agree with one another
// within the tolerance, every two of them, when it is large enough against
// the whole class.
std::optional<Agreement> suspect_reference(const std::vector<float>& measured, float reference);

}  // namespace vm
