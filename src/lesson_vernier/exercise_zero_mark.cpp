// Exercise part 1: the pupil sets the vernier zero on a whole millimetre,
// moving the vernier a millimetre a key and confirming with the column pointer.
#include <string>

#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr int kMillimetre = 10;
constexpr int kLargest = 400;
// The targets: 0 mm to 40 mm, never the one before.
constexpr int kTargetCount = 41;

// The left and right keys move the vernier by a millimetre within 0–40 mm.
int vernier_step(int position, char scan) {
    if (scan == scan_code::kCursorRight && position < kLargest) return position + kMillimetre;
    if (scan == scan_code::kCursorLeft && position >= kMillimetre) return position - kMillimetre;
    return position;
}

// After every extended key the vernier is redrawn, with the wide image once
// it is far enough from the left edge for its margin; a drag over the scale
// region slides it as the keys do.
ColumnActions vernier_keys(LessonTwo& lesson) {
    return {.right = [&lesson] { lesson.vernier = vernier_step(lesson.vernier, scan_code::kCursorRight); },
            .left = [&lesson] { lesson.vernier = vernier_step(lesson.vernier, scan_code::kCursorLeft); },
            .redraw = [&lesson] {
                if (lesson.vernier < kMillimetre) {
                    lesson.screen.show_narrow(lesson.vernier);
                } else {
                    lesson.screen.show_wide(lesson.vernier);
                }
            },
            .after_key = nullptr,
            .shown = nullptr,
            .drag = SlideByDrag{kVernierGrip, [&lesson] { return lesson.vernier; }, vernier_step}};
}

// Courseware text, verbatim.
void judge(LessonTwo& lesson, int target) {
    TextScreen& text = lesson.services.screen;
    float shown = millimetres(lesson.vernier);
    if (shown == static_cast<float>(target)) {
        print_table(text, {{14, 3, "Helemaal goed."}, {16, 3, "Ga zo door."}});
        return;
    }
    print_line(text, 14, 3, {"Jij moest      : ", static_cast<float>(target), "mm. aanwijzen,"});
    ++lesson.errors.zero_mark;
    print_line(text, 16, 3, {"maar jij wijst : ", shown, " mm. aan."});
    print_table(text, {{18, 3, "Dat is dus fout ! ! !."}, {20, 3, "Probeer nu de volgende maar. Succes."}});
}

}  // namespace

// Courseware text, verbatim.
void zero_mark_demonstration(LessonTwo& lesson) {
    TextScreen& text = lesson.services.screen;
    lesson.vernier = 270;
    ColumnActions actions = vernier_keys(lesson);
    actions.shown = [&text] { print_line(text, 10, 13, {"De nonius nul staat op : ", 27.0f, " mm."}); };
    actions.after_key = [&lesson, &text] { print_line(text, 10, 38, {millimetres(lesson.vernier)}); };
    lesson.screen.column_pointer(actions);
    lesson.screen.clear_text_panel();
    text.locate(10, 13);
    text.print(std::string(40, ' '));
}

// Courseware text, verbatim.
void zero_mark_problems(LessonTwo& lesson) {
    TextScreen& text = lesson.services.screen;
    int previous = 0;
    for (int i = 1; i <= 10; ++i) {
        lesson.screen.clear_text_panel();
        int target = random_target(lesson.services.clock, kTargetCount, previous);
        previous = target;
        print_line(text, 16, 3, {"Zet de nonius nul op : ", static_cast<float>(target), " mm."});
        print_table(text, {{20, 3, "Gebruik de pijltoetsen."},
                           {24, 3, "Staat de nonius goed ? Klik dan in verder.", End::Stay}});
        lesson.screen.column_pointer(vernier_keys(lesson));
        lesson.screen.clear_text_panel();
        judge(lesson, target);
        await_next_problem(lesson, kNextMeasure, i);
    }
    erase_problems_left(text);
}

}  // namespace vm
