// What the problems of the three exercises share: their random targets and
// their ending.
#include <cmath>

#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"

namespace vm {

int random_target(Clock& clock, int count, int refused, int offset) {
    for (;;) {
        int target = static_cast<int>(std::floor(random_value(-clock.seconds()) * static_cast<float>(count))) + offset;
        if (target != refused) return target;
    }
}

void await_next_problem(LessonTwo& lesson, const ScreenText& prompt, int done) {
    print_table(lesson.services.screen, {prompt});
    show_problems_left(lesson.services.screen, done);
    lesson.screen.click_wait();
}

}  // namespace vm
