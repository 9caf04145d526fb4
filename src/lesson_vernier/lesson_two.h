#pragma once
// What lesson 2 keeps while it runs, shared by its path, its exercises and
// its results; all of it is lost at the program restart that ends the lesson.
#include "lesson_vernier/vernier_screen.h"
#include "services/screen/screen_table.h"
#include "services/services.h"

namespace vm {

// Wrong answers in each of the three exercises.
struct ErrorCounts {
    int zero_mark = 0;  // part 1: the vernier zero on a whole millimetre
    int whole_mm = 0;   // part 2: reading the whole millimetres
    int tenths = 0;     // part 3: the vernier to 0.1 mm
};

struct LessonTwo {
    explicit LessonTwo(Services& services) : services(services), screen(services) {}

    Services& services;
    VernierScreen screen;
    int vernier = 0;  // the reading the vernier shows, in tenths of a millimetre
    ErrorCounts errors;
};

inline float millimetres(int tenths) { return static_cast<float>(tenths) / 10; }

// floor(r × count) + offset, with r the random value seeded by the negated
// clock reading, drawn again while it equals `refused`. A draw is the same
// throughout one clock step, so a repeat waits for the clock's next step.
int random_target(Clock& clock, int count, int refused, int offset = 0);

// The end of every problem: after the judgement, the prompt to go on
// (`prompt`), the problems left after `done`, and a click on VERDER.
void await_next_problem(LessonTwo& lesson, const ScreenText& prompt, int done);
// The prompt of exercises 1 and 3.
// Courseware text, verbatim.
inline constexpr ScreenText kNextMeasure{24, 3, "Volgende maat ? Klik dan in verder.", End::Stay};

// Exercise part 1 (after Screen 7): the demonstration, then ten problems.
void zero_mark_demonstration(LessonTwo& lesson);
void zero_mark_problems(LessonTwo& lesson);
// Exercise part 2: Screen 12 with the number strip and its practice run,
// then ten problems; the vernier is left at the last target.
void whole_millimetre_exercise(LessonTwo& lesson);
// Exercise part 3 (after Screen 18): ten problems.
void tenths_problems(LessonTwo& lesson);

}  // namespace vm
