// Lesson 1's passes: the introduction screens, the tour and the quiz, again
// from the first introduction screen for as long as a pass ends with two or
// more wrong answers.
#include "lesson_names/names_lesson.h"

#include "lesson_names/lesson_one.h"
#include "lesson_names/parts_tour.h"
#include "services/control.h"

namespace vm {

void names_lesson(Services& sv, ProgramState&) {
    LessonOne l(sv);
    l.screen.set_up();
    l.wrong_answers = 0;
    l.screen.show_picture();
    for (;;) {
        intro_screen_1(l);
        l.screen.clear_text_panel();
        intro_screen_2(l);
        l.screen.clear_text_panel();
        l.screen.save_picture_area();
        parts_tour(sv, l.screen);
        l.screen.clear_text_panel();
        parts_quiz(l);
        if (l.repeat == 0) throw ProgramRestart{};
        l.wrong_answers = 0;
        l.screen.clear_text_panel();
        l.screen.toggle_arrow(l.y);
    }
}

}  // namespace vm
