#pragma once
// What lesson 1 keeps while it runs; all of it is lost at the program
// restart that ends the lesson.
#include <array>
#include <string>

#include "lesson_names/names_screen.h"
#include "services/services.h"

namespace vm {

struct LessonOne {
    explicit LessonOne(Services& services) : sv(services), screen(services) {}

    Services& sv;
    NamesScreen screen;
    float wrong_answers = 0;
    float repeat = 0;                        // 1: the pupil goes through the lesson again
    float y = 104;                           // the pointer's row in the name column
    float py = 104;                          // where the arrow is shown
    std::array<std::string, 11> part_names;  // read at every quiz; 1 to 6 used
};

// The introduction screens, each closed by the space bar.
void intro_screen_1(LessonOne& lesson);
void intro_screen_2(LessonOne& lesson);

// The quiz after the tour, up to the space bar after its final feedback;
// sets the repeat flag.
void parts_quiz(LessonOne& lesson);

}  // namespace vm
