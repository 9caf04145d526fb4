/*
 * Runs one round of practice on one vernier and holds the drawing and text steps that its problems
 * share. A round draws the main scale once, settles the zero error if there is to be one, and then
 * gives the reading problems before the setting ones. The PracticeRound handed from step to step
 * carries the zero error and the reading last drawn, so the title and the explanations agree with
 * the picture. Measures and zero errors are drawn in hundredths of a millimetre, in whole steps of
 * the vernier.
 */
#include "practice/practice_round.h"

#include "lesson_vernier/lesson_two.h"
#include "lesson_vernier/main_scale.h"
#include "practice/practice_text.h"
#include "practice/vernier_drawing.h"

namespace vm {
namespace {

// The text panel: the lower half of the screen, its whole width.
constexpr int kPanelTop = 100;

// A measure of the round's range in whole divisions, never the one before.
int draw_measure(PracticeRound& round, int previous) {
    int step = round.kind.step();
    int count = round.kind.measures();
    // Turns the previous measure back into its index: with a step of 5, one lying 35 above the
    // lowest is index 7. A previous measure below the lowest has no index, and -1 matches none.
    int refused = previous < kLowestMeasure ? -1 : (previous - kLowestMeasure) / step;
    return kLowestMeasure + step * random_target(round.services.clock, count, refused);
}

// +1 … +kLargestZeroError or −1 … −kLargestZeroError hundredths, in whole divisions.
int draw_zero_error(PracticeRound& round) {
    int sizes = kLargestZeroError / round.kind.step();
    int drawn = random_target(round.services.clock, 2 * sizes, -1);
    // Skips zero: with 4 sizes, draws 0 to 3 become +1 to +4 and draws 4 to 7 become -1 to -4.
    int divisions = drawn < sizes ? drawn + 1 : -(drawn - sizes + 1);
    return divisions * round.kind.step();
}

}  // namespace

void practice_round(Services& services, const VernierKind& kind, bool with_zero_error) {
    PracticeRound round(services, kind);
    services.screen.new_screen(kTwoColourMode);
    draw_main_scale(services.graphics, services.screen);
    if (with_zero_error) {
        // Stored before the title is drawn, because show_title reads it to add "met nulfout".
        round.zero_error = draw_zero_error(round);
        show_title(round);
        show_zero_error(round);
    }
    // Carried through both loops, so the first setting problem does not repeat the last reading
    // problem's measure.
    int measure = -1;
    for (int i = 0; i < kProblemsOfEachKind; ++i) reading_problem(round, measure = draw_measure(round, measure));
    for (int i = 0; i < kProblemsOfEachKind; ++i) setting_problem(round, measure = draw_measure(round, measure));
    show_round_end(round);
}

void show_title(PracticeRound& round) {
    TextScreen& text = round.services.screen;
    round.services.graphics.filled_box(0, 0, 639, 7, kBlackPixel);
    say(text, 1, 1,
        "OEFENEN MET DE NONIUS  " + std::string(round.kind.name) + (round.zero_error ? "  met nulfout" : ""));
    if (round.asked > 0)
        say(text, 1, 64, "Som " + std::to_string(round.asked) + " van " + std::to_string(2 * kProblemsOfEachKind));
}

void show_vernier(PracticeRound& round, int reading) {
    round.vernier = reading;
    // Arrows belong to the reading shown before. This is also why point_out_line_up draws its
    // arrows after calling show_vernier, not before.
    erase_arrows(round.services.graphics);
    draw_vernier(round.services.graphics, round.kind, reading);
    round.services.frontend.present();
}

void point_out_line_up(PracticeRound& round, int reading) {
    show_vernier(round, reading);
    VernierMarks marks = vernier_marks(round.kind, reading);
    point_at_scale_mark(round.services.graphics, marks.whole_millimetres);
    point_at_vernier_mark(round.services.graphics, marks, marks.lined_up);
}

void clear_text_panel(PracticeRound& round) { round.services.graphics.filled_box(0, kPanelTop, 639, 199, kBlackPixel); }

// Uses text rows row, row + 2 and, with a zero error, row + 4. For a step of 5, mark 7 lined up
// stands for 35 hundredths.
void explain_reading(PracticeRound& round, int row, int reading) {
    const VernierKind& kind = round.kind;
    VernierMarks marks = vernier_marks(kind, reading);
    TextScreen& text = round.services.screen;
    say(text, row, 3,
        std::string("Liniaal : de nonius-nul staat ") + (marks.lined_up == 0 ? "op" : "na") + " het " +
            std::to_string(marks.whole_millimetres) + " mm. streepje (pijl boven).");
    say(text, row + 2, 3,
        "Nonius  : streepje " + std::to_string(marks.lined_up) + " staat gelijk (pijl onder), " +
            std::to_string(marks.lined_up) + " x " + step_text(kind) + " = " +
            reading_text(kind, marks.lined_up * kind.step()) + " mm.");
    explain_correction(round, row + 4, reading);
}

// The error is subtracted with its sign: a reading of 1235 with an error of -10 is a measure of
// 1245.
void explain_correction(PracticeRound& round, int row, int reading) {
    if (!round.zero_error) return;
    say(round.services.screen, row, 3,
        "Min de nulfout is de maat : " + reading_text(round.kind, reading) + " - (" +
            signed_reading_text(round.kind, round.zero_error) + ") = " +
            reading_text(round.kind, round.measure_at(reading)) + " mm.");
}

void await_next(PracticeRound& round) {
    say(round.services.screen, 24, 3, "Verder ? Druk op de spatiebalk.");
    round.services.keyboard.space_bar_wait();
}

}  // namespace vm
