// Exercise part 3: the pupil sets the vernier to a reading given to a tenth
// of a millimetre, slowly with left and right, fast with up and down.
#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

// The targets: 1.0 mm to 39.9 mm. A target equal to kRefusedTarget is drawn
// again; unlike the other exercises the guard never follows the targets.
constexpr int kTargetCount = 390;
constexpr int kLowestTarget = 10;
constexpr int kRefusedTarget = 234;

// The vernier's steps in tenths of a millimetre.
constexpr int kSlowStep = 1;
constexpr int kFastStep = 10;

// Where a key moves the vernier: never beyond where the wide image lies
// wholly on the screen, and the fast step down stops above the lowest position.
int vernier_step(int position, char scan) {
    switch (scan) {
    case scan_code::kCursorUp:
        if (position - kFastStep > kLowestWidePosition) return position - kFastStep;
        break;
    case scan_code::kCursorRight:
        if (position + kSlowStep <= kHighestWidePosition) return position + kSlowStep;
        break;
    case scan_code::kCursorDown:
        if (position + kFastStep <= kHighestWidePosition) return position + kFastStep;
        break;
    case scan_code::kCursorLeft:
        if (position - kSlowStep >= kLowestWidePosition) return position - kSlowStep;
        break;
    default:
        break;
    }
    return position;
}

// Moves the vernier, always shown with the wide image, until the space bar.
// A drag over the scale region slides it a slow step at a time.
void set_vernier(LessonTwo& lesson) {
    auto press = [&lesson](char scan) {
        lesson.vernier = vernier_step(lesson.vernier, scan);
        lesson.screen.show_wide(lesson.vernier);
    };
    const SlideByDrag slide{kVernierGrip, [&lesson] { return lesson.vernier; }, vernier_step};
    MouseDrag drag;
    for (;;) {
        KeyOrMouse input = lesson.services.keyboard.poll_with_mouse();
        if (input.mouse) {
            slide_by_drag(drag, *input.mouse, slide, press);
            continue;
        }
        if (input.key == kSpaceBar) return;
        if (input.key.size() >= 2) press(input.key.back());
    }
}

// Courseware text, verbatim.
void judge(LessonTwo& lesson, int target) {
    TextScreen& text = lesson.services.screen;
    float set = millimetres(lesson.vernier);
    float asked = millimetres(target);
    if (set == asked) {
        print_table(text, {{14, 3, "Dat is goed."}});
        print_line(text, 17, 3, {"De nonius staat nu op : ", set, " mm."});
        print_table(text, {{20, 3, "Ga zo door !"}});
        return;
    }
    print_table(text, {{14, 3, "Dat is niet goed."}});
    ++lesson.errors.tenths;
    print_line(text, 16, 3, {"Je moet :", asked, " mm. aanwijzen, maar jij zette de nonius"});
    print_line(text, 18, 3, {"op : ", set, " mm."});
}

}  // namespace

// Courseware text, verbatim.
void tenths_problems(LessonTwo& lesson) {
    TextScreen& text = lesson.services.screen;
    lesson.vernier = 243;
    for (int i = 1; i <= 10; ++i) {
        lesson.screen.clear_text_panel();
        int target = random_target(lesson.services.clock, kTargetCount, kRefusedTarget, kLowestTarget);
        print_table(text, {{14, 3, "Zet de nonius op de volgende maat."}});
        print_line(text, 16, 3, {"     MAAT : ", millimetres(target), " mm."});
        print_table(text, {{19, 3, "Pijl links  / rechts    --->  langzaam !"},
                           {21, 3, "Pijl omhoog / beneden   --->  snel !"},
                           {24, 3, "Staat de nonius goed ? Druk dan op de spatiebalk.", End::Stay}});
        set_vernier(lesson);
        lesson.screen.clear_text_panel();
        judge(lesson, target);
        await_next_problem(lesson, kNextMeasure, i);
    }
    erase_problems_left(text);
}

}  // namespace vm
