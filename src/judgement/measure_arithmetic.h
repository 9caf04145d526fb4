#pragma once
// The arithmetic of lesson 3's judgement: the typed text read as a value
// rounded to 0.01 mm, and the tolerance test. Both are exact: they decide on
// the true values of the numbers involved, never on a rounded intermediate.
#include <string_view>

namespace vm {

// The single-precision number nearest to 0.11 (0.10999999940395355...).
inline constexpr float kTolerance = 0.11f;

// The leading decimal of `typed` (digits with at most one point; a second
// point, a slash or the end stops it; nothing or a lone point reads as 0),
// taken as the double nearest to it, rounded to 0.01 with halves up, and
// stored as the single nearest to that hundredth.
float measured_value_of(std::string_view typed);

// The exact |measured − reference|.
double deviation(float measured, float reference);

// Right when reference − t < measured < reference + t, both sums exact.
bool within_tolerance(float measured, float reference);

}  // namespace vm
