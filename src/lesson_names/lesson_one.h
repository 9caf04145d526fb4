#pragma once
// What lesson 1 keeps while it runs; all of it is lost at the program
// restart that ends the lesson.
#include <array>
#include <string>

#include "lesson_names/names_screen.h"
#include "lesson_names/quiz_tables.h"
#include "services/services.h"

namespace vm {

struct LessonOne {
    explicit LessonOne(Services& services) : services(services), screen(services) {}

    Services& services;
    NamesScreen screen;
    float wrong_answers = 0;
    bool again = false;                      // the pupil goes through the lesson again
    float pointer_y = kFirstNameRow;         // the pointer's row in the name column
    float shown_y = kFirstNameRow;           // where the arrow is shown
    std::array<std::string, 11> part_names;  // read at every quiz; 1 to kPartCount used
};

// The introduction screens, each closed by the space bar.
void intro_screen_1(LessonOne& lesson);
void intro_screen_2(LessonOne& lesson);

// The quiz after the tour, up to the space bar after its final feedback;
// decides whether the pupil goes through the lesson again.
void parts_quiz(LessonOne& lesson);

}  // namespace vm
