// Lesson 2's one path: eighteen explanation screens with their slides of the
// vernier, the three exercises between them, then the results.
#include "lesson_vernier/vernier_lesson.h"

#include <functional>

#include "lesson_vernier/explanation_screens.h"
#include "lesson_vernier/lesson_two.h"
#include "lesson_vernier/results_screen.h"
#include "services/control.h"

namespace vm {

void vernier_lesson(Services& services, ProgramState&) {
    LessonTwo lesson(services);
    VernierScreen& screen = lesson.screen;
    auto slide_to = [&](int to) {
        screen.slide(lesson.vernier, to);
        lesson.vernier = to;
    };
    // Up to Screen 6: a screen on the cleared panel, read, and the panel cleared.
    auto read = [&](int number) {
        show_explanation(services.screen, number);
        screen.click_wait();
        screen.clear_text_panel();
    };
    // From Screen 8 on: the panel cleared, a screen, what goes with it while
    // it is shown, then the click.
    auto show = [&](int number, const std::function<void()>& while_shown = nullptr) {
        screen.clear_text_panel();
        show_explanation(services.screen, number);
        if (while_shown) while_shown();
        screen.click_wait();
    };

    screen.set_up();
    read(1);
    screen.draw_enlarged_scale();
    lesson.vernier = 230;
    read(2);
    read(3);
    screen.remove_23mm_arrow();
    slide_to(390);
    read(4);
    slide_to(270);
    read(5);
    read(6);
    show_explanation(services.screen, 7);
    zero_mark_demonstration(lesson);
    zero_mark_problems(lesson);
    show(8, [&] { slide_to(286); });
    show(9);
    show(10, [&] { slide_to(5); });
    show(11);
    screen.clear_text_panel();
    whole_millimetre_exercise(lesson);
    show(13, [&] { slide_to(107); });
    show(14);
    show(15, [&] { services.graphics.line(430, 167, 488, 167, kWhitePixel); });  // under "0.7 +" of the column sum
    show(16, [&] { slide_to(243); });
    show(17);
    show(18);
    tenths_problems(lesson);
    show_results(services, lesson.errors);
    throw ProgramRestart{};
}

}  // namespace vm
