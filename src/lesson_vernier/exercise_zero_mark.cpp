// Exercise part 1: the pupil sets the vernier zero on a whole millimetre,
// moving the vernier a millimetre a key and confirming with the column pointer.
#include <string>

#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen_table.h"

namespace vm {
namespace {

constexpr int kMillimetre = 10;
constexpr int kLargest = 400;

// The left and right keys move the vernier by a millimetre within 0–40 mm;
// after every extended key it is redrawn, with the wide image once it is
// far enough from the left edge for its margin.
ColumnActions vernier_keys(LessonTwo& l) {
    return {.right = [&l] { if (l.vernier < kLargest) l.vernier += kMillimetre; },
            .left = [&l] { if (l.vernier > 9) l.vernier -= kMillimetre; },
            .redraw = [&l] {
                if (l.vernier < 10) {
                    l.screen.show_narrow(l.vernier);
                } else {
                    l.screen.show_wide(l.vernier);
                }
            },
            .after_key = nullptr,
            .shown = nullptr};
}

void judge(LessonTwo& l, int target) {
    TextScreen& s = l.sv.screen;
    float shown = millimetres(l.vernier);
    if (shown == static_cast<float>(target)) {
        print_table(s, {{14, 3, "Helemaal goed."}, {16, 3, "Ga zo door."}});
        return;
    }
    print_line(s, 14, 3, {"Jij moest      : ", static_cast<float>(target), "mm. aanwijzen,"});
    ++l.errors.zero_mark;
    print_line(s, 16, 3, {"maar jij wijst : ", shown, " mm. aan."});
    print_table(s, {{18, 3, "Dat is dus fout ! ! !."}, {20, 3, "Probeer nu de volgende maar. Succes."}});
}

}  // namespace

void zero_mark_demonstration(LessonTwo& l) {
    TextScreen& s = l.sv.screen;
    l.vernier = 270;
    ColumnActions actions = vernier_keys(l);
    actions.shown = [&s] { print_line(s, 10, 13, {"De nonius nul staat op : ", 27.0f, " mm."}); };
    actions.after_key = [&l, &s] { print_line(s, 10, 38, {millimetres(l.vernier)}); };
    l.screen.column_pointer(actions);
    l.screen.clear_text_panel();
    s.locate(10, 13);
    s.print(std::string(40, ' '));
}

void zero_mark_problems(LessonTwo& l) {
    TextScreen& s = l.sv.screen;
    int previous = 0;
    for (int i = 1; i <= 10; ++i) {
        l.screen.clear_text_panel();
        int target = random_target(l.sv.clock, 41, previous);
        previous = target;
        print_line(s, 16, 3, {"Zet de nonius nul op : ", static_cast<float>(target), " mm."});
        print_table(s, {{20, 3, "Gebruik de pijltoetsen."},
                        {24, 3, "Staat de nonius goed ? Klik dan in verder.", End::Stay}});
        l.screen.column_pointer(vernier_keys(l));
        l.screen.clear_text_panel();
        judge(l, target);
        await_next_problem(l, kNextMeasure, i);
    }
    erase_problems_left(s);
}

}  // namespace vm
