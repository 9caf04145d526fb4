#pragma once
// The keys that take the program where a figure is measured, made from the
// scenario tests' own key helpers.
#include <string>

namespace vm::bench {

// Lesson 2 from the main menu to its first click wait.
inline constexpr const char* kLessonTwo = "2";
// From that click wait through Screens 1–6 to the demonstration of Screen 7,
// where the left and right keys move the vernier.
std::string lesson_two_to_demonstration();
// From the demonstration through every exercise, answered without looking, to the results.
std::string lesson_two_demonstration_to_results();
// The teacher code that closes the results, and key 4 of the main menu.
inline constexpr const char* kCloseResultsAndEnd = "KOLBA<enter>4";

// Lesson 3 from the main menu to the typing of measure 1.
std::string lesson_three_to_first_measure();
// Lesson 3 from the main menu through 30 measures, the saving and the
// results menu back to the main menu, and key 4 there.
std::string lesson_three_whole();

// Lesson 1 from the main menu past its two introduction screens, into the
// running chevron of the tour's first step.
inline constexpr const char* kLessonOneChevron = "1  ";

}  // namespace vm::bench
