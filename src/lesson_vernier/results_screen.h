#pragma once
// Lesson 2's results: the wrong answers of each exercise and the grade, on a
// text screen that only the teacher code closes.
#include "lesson_vernier/lesson_two.h"

namespace vm {

// 10 − floor(S × 10 / 6) / 10 with S = e1 + 2·e2 + 3·e3: every weighted
// error costs a sixth of a point, the grade rounded up to a tenth.
float lesson_two_grade(const ErrorCounts& errors);

// Returns when the teacher code has been typed and confirmed with Enter.
void show_results(Services& services, const ErrorCounts& errors);

}  // namespace vm
