/*
 * Joins test helper strings into lesson 3's key scripts; the whole run extends the shorter one, so
 * both open alike.
 */
#include "lesson_keys.h"
#include "support/measuring_lesson_keys.h"

namespace vm::bench {

std::string lesson_three_to_first_measure() { return test::lesson_for("jansen") + test::repeat(test::kVerder, 3); }

std::string lesson_three_whole() {
    return lesson_three_to_first_measure() + test::repeat("24.65<enter>" + test::kVerder, 30) + test::kCloseTheLessonAndStop;
}

}  // namespace vm::bench
