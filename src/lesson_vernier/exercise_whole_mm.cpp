// Exercise part 2: the lesson slides the vernier to a reading with tenths and
// the pupil answers its whole millimetres on a strip of the numbers 0–39.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "lesson_vernier/capture_buffer.h"
#include "lesson_vernier/lesson_text.h"
#include "lesson_vernier/lesson_two.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

// The targets: 0.0 mm to 38.9 mm, never where the vernier stands.
constexpr int kTargetCount = 390;

constexpr int kFirstColumnX = 11;
constexpr int kLastColumnX = 467;
constexpr int kColumnStep = 24;
constexpr int kTopRowY = 102;
constexpr int kBottomRowY = 118;
// Between the two rows of numbers (rows 14 and 16): above it the mouse is on the top row.
constexpr int kRowBoundaryY = 115;
// The strip's two rows of numbers down to the line under them: a press there takes the highlight.
constexpr HitArea kStrip{-1, 99, 500, 130};
constexpr std::string_view kCursorKeys = "KMHP";

// The highlight over the numbers 0–19 (row 14) and 20–39 (row 16): a white
// block pasted by exclusive-or, so the number under it shows inverted.
class NumberCursor {
public:
    explicit NumberCursor(Services& services) : services_(services), block_(capture_buffer(25, 11)) {}

    // Draws the block in the corner of the screen, takes it and wipes the corner.
    void make_block() {
        services_.graphics.filled_box(0, 0, 24, 10, kWhitePixel);
        capture(services_.display, block_, 0, 0, 24, 10);
        services_.graphics.filled_box(0, 0, 24, 10, kBlackPixel);
    }
    // Highlights the 0.
    void show() { toggle(at_); }

    // Moves the highlight until the space bar. A press on the strip and a
    // drag over it move the highlight to the number under the mouse by the
    // keys' steps.
    void run() {
        MouseDrag drag;
        for (;;) {
            KeyOrMouse input = services_.keyboard.poll_with_mouse();
            if (input.mouse) {
                const PointerEvent& event = *input.mouse;
                bool grabbed = event.kind == PointerEvent::Kind::Press && kStrip.contains({event.x, event.y});
                if (drag.take(event, grabbed, at_))
                    steer_by_keys(at_, under(event), kCursorKeys, step, [this](char scan) { press(scan); });
                continue;
            }
            if (input.key == kSpaceBar) return;
            if (input.key.size() >= 2) press(input.key.back());
        }
    }

    // The number highlighted.
    float answer() const {
        float k = static_cast<float>((at_.x - kFirstColumnX) / kColumnStep);
        return at_.y == kTopRowY ? k : k + 20;
    }

private:
    static int other_row(int y) { return y == kTopRowY ? kBottomRowY : kTopRowY; }

    // Where a cursor key moves the highlight: up and down between the rows,
    // right and left along the ring 0–39.
    static Point step(Point at, char scan) {
        switch (scan) {
        case scan_code::kCursorUp:
            if (at.y == kBottomRowY) at.y = kTopRowY;
            break;
        case scan_code::kCursorDown:
            if (at.y == kTopRowY) at.y = kBottomRowY;
            break;
        case scan_code::kCursorRight:
            at.x += kColumnStep;
            if (at.x > kLastColumnX) at = {kFirstColumnX, other_row(at.y)};
            break;
        case scan_code::kCursorLeft:
            at.x -= kColumnStep;
            if (at.x < kFirstColumnX) at = {kLastColumnX, other_row(at.y)};
            break;
        default:
            break;
        }
        return at;
    }

    // What an extended key does; when the highlight stays, the two pastes cancel.
    void press(char scan) {
        Point to = step(at_, scan);
        toggle(to);
        toggle(at_);
        at_ = to;
    }

    // The highlight's place over the number under the mouse, or the nearest one.
    static Point under(const PointerEvent& event) {
        int k = std::clamp((event.x - kFirstColumnX) / kColumnStep, 0, (kLastColumnX - kFirstColumnX) / kColumnStep);
        return {kFirstColumnX + k * kColumnStep, event.y < kRowBoundaryY ? kTopRowY : kBottomRowY};
    }

    void toggle(Point p) { paste(services_.display, block_, p.x, p.y, PasteMode::Xor); }

    Services& services_;
    ImageBuffer block_;
    Point at_{kFirstColumnX, kTopRowY};
};

// Screen 12: the strip, the line under it, and a practice run of the cursor.
// Courseware text, verbatim.
void introduce(LessonTwo& lesson, NumberCursor& cursor) {
    TextScreen& text = lesson.services.screen;
    print_table(text, {{18, 3, "We draaien het nu om. Ik zet de nonius op eem maat en jij"},
                       {20, 3, "geeft met de pijltoetsen aan hoeveel mm. de maat is."},
                       {22, 3, "Probeer nu maar hoe je dat moet doen."},
                       {24, 20, "Verder ? Druk dan op de spatiebalk.", End::Stay}});
    lesson.services.graphics.filled_box(0, 70, 200, 99, kBlackPixel);
    for (int row = 0; row < 2; ++row) {
        text.locate(14 + 2 * row, 3);
        for (int k = 0; k < 20; ++k) text.print_picture("## ", static_cast<float>(20 * row + k));
    }
    cursor.make_block();
    lesson.services.graphics.line(0, 130, 500, 130, kWhitePixel);
    cursor.show();
    cursor.run();
}

// Courseware text, verbatim.
void judge(LessonTwo& lesson, int target, float answer) {
    TextScreen& text = lesson.services.screen;
    float expected = std::floor(static_cast<float>(target) / 10);
    if (answer == expected) {
        print_line(text, 20, 3, {"De nonius staat nu inderdaad op ", expected, " mm."});
        return;
    }
    print_line(text, 18, 3, {"Dat is helaas fout. De nonius staat nu op :", expected, " mm."});
    ++lesson.errors.whole_mm;
    print_line(text, 20, 3, {"En jij denkt dat het ", answer, " mm. is."});
    print_table(text, {{22, 3, "Volgende meer succes."}});
}

}  // namespace

// Courseware text, verbatim.
void whole_millimetre_exercise(LessonTwo& lesson) {
    TextScreen& text = lesson.services.screen;
    NumberCursor cursor(lesson.services);
    introduce(lesson, cursor);
    lesson.vernier = 5;
    for (int i = 1; i <= 10; ++i) {
        lesson.screen.clear_lower_text_panel();
        int target = random_target(lesson.services.clock, kTargetCount, lesson.vernier);
        print_table(text, {{18, 3, "Op welke maat staat de hierboven getekende nonius ?"},
                           {20, 3, "Gebruik de pijltoetsen."},
                           {24, 3, "Gedaan ? Druk dan op de spatiebalk.", End::Stay}});
        lesson.screen.slide(lesson.vernier, target);
        lesson.vernier = target;
        cursor.run();
        lesson.screen.clear_lower_text_panel();
        judge(lesson, target, cursor.answer());
        await_next_problem(lesson, {24, 25, "Verder ? Klik dan in verder.", End::Stay}, i);
    }
    erase_problems_left(text);
}

}  // namespace vm
