// Setting a reading: the pupil slides the vernier to a measure (plus the
// zero error) with the cursor keys, slowly a division, fast a millimetre.
#include "lesson_vernier/main_scale.h"
#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "services/input/keyboard.h"

namespace vm {
namespace {

constexpr int kFastStep = 100;  // hundredths: one millimetre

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
    return to >= 0 && to <= kind.highest ? to : reading;
}

// Moves the vernier until the space bar.
void slide_vernier(PracticeRound& round) {
    for (;;) {
        std::string key = round.services.keyboard.poll();
        if (key == kSpaceBar) return;
        if (key.size() < 2) continue;
        int to = vernier_step(round.kind, round.vernier, key.back());
        if (to != round.vernier) show_vernier(round, to);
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
