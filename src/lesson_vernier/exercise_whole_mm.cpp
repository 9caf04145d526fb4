// Exercise part 2: the lesson slides the vernier to a reading with tenths and
// the pupil answers its whole millimetres on a strip of the numbers 0–39.
#include <cmath>

#include "lesson_vernier/capture_buffer.h"
#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen_table.h"

namespace vm {
namespace {

constexpr int kFirstColumnX = 11;
constexpr int kLastColumnX = 467;
constexpr int kColumnStep = 24;
constexpr int kTopRowY = 102;
constexpr int kBottomRowY = 118;

// The highlight over the numbers 0–19 (row 14) and 20–39 (row 16): a white
// block pasted by exclusive-or, so the number under it shows inverted.
class NumberCursor {
public:
    explicit NumberCursor(Services& sv) : sv_(sv), block_(capture_buffer(25, 11)) {}

    // Draws the block in the corner of the screen, takes it and wipes the corner.
    void make_block() {
        sv_.graphics.filled_box(0, 0, 24, 10, 1);
        capture(sv_.display, block_, 0, 0, 24, 10);
        sv_.graphics.filled_box(0, 0, 24, 10, 0);
    }
    // Highlights the 0.
    void show() { toggle(at_); }

    // Moves the highlight until the space bar.
    void run() {
        for (;;) {
            std::string key = sv_.keyboard.poll();
            if (key == " ") return;
            if (key.size() < 2) continue;
            Point to = at_;
            switch (key.back()) {
            case 'H':
                if (to.y == kBottomRowY) to.y = kTopRowY;
                break;
            case 'P':
                if (to.y == kTopRowY) to.y = kBottomRowY;
                break;
            case 'M':
                to.x += kColumnStep;
                if (to.x > kLastColumnX) to = {kFirstColumnX, other_row(to.y)};
                break;
            case 'K':
                to.x -= kColumnStep;
                if (to.x < kFirstColumnX) to = {kLastColumnX, other_row(to.y)};
                break;
            default:
                break;
            }
            toggle(to);
            toggle(at_);
            at_ = to;
        }
    }

    // The number highlighted.
    float answer() const {
        float k = static_cast<float>((at_.x - kFirstColumnX) / kColumnStep);
        return at_.y == kTopRowY ? k : k + 20;
    }

private:
    static int other_row(int y) { return y == kTopRowY ? kBottomRowY : kTopRowY; }
    void toggle(Point p) { paste(sv_.display, block_, p.x, p.y, PasteMode::Xor); }

    Services& sv_;
    ImageBuffer block_;
    Point at_{kFirstColumnX, kTopRowY};
};

// Screen 12: the strip, the line under it, and a practice run of the cursor.
void introduce(LessonTwo& l, NumberCursor& cursor) {
    TextScreen& s = l.sv.screen;
    print_table(s, {{18, 3, "We draaien het nu om. Ik zet de nonius op eem maat en jij"},
                    {20, 3, "geeft met de pijltoetsen aan hoeveel mm. de maat is."},
                    {22, 3, "Probeer nu maar hoe je dat moet doen."},
                    {24, 20, "Verder ? Druk dan op de spatiebalk.", End::Stay}});
    l.sv.graphics.filled_box(0, 70, 200, 99, 0);
    for (int row = 0; row < 2; ++row) {
        s.locate(14 + 2 * row, 3);
        for (int k = 0; k < 20; ++k) s.print_picture("## ", static_cast<float>(20 * row + k));
    }
    cursor.make_block();
    l.sv.graphics.line(0, 130, 500, 130, 1);
    cursor.show();
    cursor.run();
}

void judge(LessonTwo& l, int target, float answer) {
    TextScreen& s = l.sv.screen;
    float expected = std::floor(static_cast<float>(target) / 10);
    if (answer == expected) {
        print_line(s, 20, 3, {"De nonius staat nu inderdaad op ", expected, " mm."});
        return;
    }
    print_line(s, 18, 3, {"Dat is helaas fout. De nonius staat nu op :", expected, " mm."});
    ++l.errors.whole_mm;
    print_line(s, 20, 3, {"En jij denkt dat het ", answer, " mm. is."});
    print_table(s, {{22, 3, "Volgende meer succes."}});
}

}  // namespace

void whole_millimetre_exercise(LessonTwo& l) {
    TextScreen& s = l.sv.screen;
    NumberCursor cursor(l.sv);
    introduce(l, cursor);
    l.vernier = 5;
    for (int i = 1; i <= 10; ++i) {
        l.screen.clear_lower_text_panel();
        int target = random_target(l.sv.clock, 390, l.vernier);
        print_table(s, {{18, 3, "Op welke maat staat de hierboven getekende nonius ?"},
                        {20, 3, "Gebruik de pijltoetsen."},
                        {24, 3, "Gedaan ? Druk dan op de spatiebalk.", End::Stay}});
        l.screen.slide(l.vernier, target);
        l.vernier = target;
        cursor.run();
        l.screen.clear_lower_text_panel();
        judge(l, target, cursor.answer());
        await_next_problem(l, {24, 25, "Verder ? Klik dan in verder.", End::Stay}, i);
    }
    erase_problems_left(s);
}

}  // namespace vm
