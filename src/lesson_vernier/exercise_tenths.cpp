// Exercise part 3: the pupil sets the vernier to a reading given to a tenth
// of a millimetre, slowly with left and right, fast with up and down.
#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen_table.h"

namespace vm {
namespace {

// A target equal to this is drawn again; unlike the other exercises the
// guard never follows the targets.
constexpr int kRefusedTarget = 234;

// Moves the vernier, always shown with the wide image, until the space bar.
void set_vernier(LessonTwo& l) {
    for (;;) {
        std::string key = l.sv.keyboard.poll();
        if (key == " ") return;
        if (key.size() < 2) continue;
        int& n = l.vernier;
        switch (key.back()) {
        case 'H':
            if (n > 19) n -= 10;
            break;
        case 'M':
            if (n < 402) n += 1;
            break;
        case 'P':
            if (n < 393) n += 10;
            break;
        case 'K':
            if (n > 9) n -= 1;
            break;
        default:
            break;
        }
        l.screen.show_wide(n);
    }
}

void judge(LessonTwo& l, int target) {
    TextScreen& s = l.sv.screen;
    float set = millimetres(l.vernier);
    float asked = millimetres(target);
    if (set == asked) {
        print_table(s, {{14, 3, "Dat is goed."}});
        print_line(s, 17, 3, {"De nonius staat nu op : ", set, " mm."});
        print_table(s, {{20, 3, "Ga zo door !"}});
        return;
    }
    print_table(s, {{14, 3, "Dat is niet goed."}});
    ++l.errors.tenths;
    print_line(s, 16, 3, {"Je moet :", asked, " mm. aanwijzen, maar jij zette de nonius"});
    print_line(s, 18, 3, {"op : ", set, " mm."});
}

}  // namespace

void tenths_problems(LessonTwo& l) {
    TextScreen& s = l.sv.screen;
    l.vernier = 243;
    for (int i = 1; i <= 10; ++i) {
        l.screen.clear_text_panel();
        int target = random_target(l.sv.clock, 390, kRefusedTarget, 10);
        print_table(s, {{14, 3, "Zet de nonius op de volgende maat."}});
        print_line(s, 16, 3, {"     MAAT : ", millimetres(target), " mm."});
        print_table(s, {{19, 3, "Pijl links  / rechts    --->  langzaam !"},
                        {21, 3, "Pijl omhoog / beneden   --->  snel !"},
                        {24, 3, "Staat de nonius goed ? Druk dan op de spatiebalk.", End::Stay}});
        set_vernier(l);
        l.screen.clear_text_panel();
        judge(l, target);
        await_next_problem(l, kNextMeasure, i);
    }
    erase_problems_left(s);
}

}  // namespace vm
