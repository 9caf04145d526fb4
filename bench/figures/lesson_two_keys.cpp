/*
 * Cuts lesson 2's keys into stretches by length alone, so each longer test string must begin with
 * the shorter.
 */
#include "lesson_keys.h"
#include "lesson_vernier/lesson_two_support.h"

namespace vm::bench {

std::string lesson_two_to_demonstration() {
    return test::keys_to_zero_mark_problems().substr(test::kStartLesson.size());
}

std::string lesson_two_demonstration_to_results() {
    return test::keys_to_results().substr(test::keys_to_zero_mark_problems().size());
}

}  // namespace vm::bench
