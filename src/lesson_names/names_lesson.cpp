// Lesson 1's passes: the introduction screens, the tour and the quiz, again
// from the first introduction screen for as long as a pass ends with two or
// more wrong answers.
#include "lesson_names/names_lesson.h"

#include "lesson_names/lesson_one.h"
#include "lesson_names/parts_tour.h"
#include "services/control.h"

namespace vm {

void names_lesson(Services& services, ProgramState&) {
    LessonOne lesson(services);
    lesson.screen.set_up();
    lesson.wrong_answers = 0;
    lesson.screen.show_picture();
    for (;;) {
        intro_screen_1(lesson);
        lesson.screen.clear_text_panel();
        intro_screen_2(lesson);
        lesson.screen.clear_text_panel();
        lesson.screen.save_picture_area();
        parts_tour(services, lesson.screen);
        lesson.screen.clear_text_panel();
        parts_quiz(lesson);
        if (!lesson.again) throw ProgramRestart{};
        lesson.wrong_answers = 0;
        lesson.screen.clear_text_panel();
        lesson.screen.toggle_arrow(lesson.pointer_y);
    }
}

}  // namespace vm
