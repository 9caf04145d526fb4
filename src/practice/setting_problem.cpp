// Setting a reading: the pupil slides the vernier to a measure (plus the
// zero error) with the cursor keys, slowly a division, fast a millimetre,
// or drags it with the mouse.
#include "lesson_vernier/vernier_screen.h"
#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "services/input/keyboard.h"
#include "services/input/mouse_steering.h"

namespace vm {
namespace {

constexpr int kFastStep = 100;  // hundredths: one millimetre
constexpr char kSlowKeys[] = {scan_code::kCursorLeft, scan_code::kCursorRight, 0};

// Where a cursor key slides the vernier from `reading`: a division left or
// right, a millimetre up (less) or down (more), never below 0 mm or beyond
// the kind's highest reading.
int vernier_step(const VernierKind& kind, int reading, char scan) {
    int to = reading;
    switch (scan) {
    case scan_code::kCursorUp: to -= kFastStep; break;
    case scan_code::kCursorDown: to += kFastStep; break;
    case scan_code::kCursorLeft: to -= kind.step(); break;
    case scan_code::kCursorRight: to += kind.step(); break;
    default: break;
    }
    return to >= 0 && to <= kind.highest() ? to : reading;
}

// Moves the vernier until the space bar. A drag with the mouse, taken hold
// of over the scale as in the lessons' exercises, slides it by the slow
// key's steps, a division a pixel, so that the mouse alone reaches every
// reading: at 1/10 mm the vernier follows the mouse as the scale is drawn,
// at 1/20 and 1/50 mm it moves a half and a fifth as fast.
void slide_vernier(PracticeRound& round) {
    const VernierKind& kind = round.kind;
    auto press = [&round](char scan) { show_vernier(round, vernier_step(round.kind, round.vernier, scan)); };
    auto step = [&kind](Place from, char scan) { return Place{vernier_step(kind, from.x, scan), 0}; };
    MouseDrag drag;
    int held_at = round.vernier;  // the reading when the drag took hold
    for (;;) {
        KeyOrMouse input = round.services.keyboard.poll_with_mouse();
        if (const std::optional<PointerEvent>& mouse = input.mouse) {
            bool grabbed = mouse->kind == PointerEvent::Kind::Press && kVernierGrip.contains({mouse->x, mouse->y});
            if (grabbed) held_at = round.vernier;
            if (std::optional<Place> moved = drag.take(*mouse, grabbed, {0, 0}))
                steer_by_keys({round.vernier, 0}, {held_at + kind.step() * moved->x, 0}, kSlowKeys, step,
                              press);
            continue;
        }
        if (input.key == kSpaceBar) return;
        if (input.key.size() >= 2 && vernier_step(kind, round.vernier, input.key.back()) != round.vernier)
            press(input.key.back());
    }
}

}  // namespace

void setting_problem(PracticeRound& round, int measure) {
    ++round.asked;
    show_title(round);
    show_vernier(round, round.vernier);
    clear_text_panel(round);
    TextScreen& text = round.services.screen;
    const VernierKind& kind = round.kind;
    std::string asked = reading_text(kind, measure) + " mm";
    if (round.zero_error) {
        say(text, 14, 3, "Zet de velmorante op een maat van " + asked + ".");
        say(text, 16, 3, "Denk aan de nulfout van " + signed_reading_text(kind, round.zero_error) + " mm.");
    } else {
        say(text, 14, 3, "Zet de nonius op " + asked + ".");
    }
    say(text, 18, 3, "Pijl links  / rechts    --->  " + step_text(kind) + " mm.");
    say(text, 20, 3, "Pijl omhoog / beneden   --->  1 mm.");
    say(text, 24, 3, "Staat de nonius goed ? Druk dan op de spatiebalk.");
    slide_vernier(round);
    clear_text_panel(round);
    int wanted = round.scale_reading(measure);
    int set = round.vernier;
    if (set == wanted) {
        ++round.right;
        say(text, 14, 3, "Dat is goed.");
        say(text, 16, 3, "De nonius staat op " + reading_text(kind, set) + " mm.");
        explain_correction(round, 18, set);
        say(text, 21, 3, "Ga zo door !");
    } else {
        say(text, 14, 3, "Dat is niet goed. Jij zette de nonius op " + reading_text(kind, set) + " mm.");
        say(text, 16, 3, "Zo staat hij goed, op " + reading_text(kind, wanted) + " mm :");
        point_out_line_up(round, wanted);
        explain_reading(round, 18, wanted);
        round.misses.push_back("zetten " + asked + ", jij " + reading_text(kind, round.measure_at(set)));
    }
    await_next(round);
}

}  // namespace vm
