#pragma once
// One round of practice on one vernier: ten readings to read off, then ten
// to set, each judged at once; with a zero error the pupil corrects every
// reading for it. Nothing is kept after the round but what the screen shows.
#include <string>
#include <vector>

#include "practice/vernier_kind.h"
#include "services/services.h"

namespace vm {

inline constexpr int kProblemsOfEachKind = 10;

struct PracticeRound {
    PracticeRound(Services& services, const VernierKind& kind) : services(services), kind(kind) {}

    Services& services;
    const VernierKind& kind;
    int zero_error = 0;  // hundredths the closed jaws read
    int vernier = 0;     // the reading the vernier shows, in hundredths
    int asked = 0;       // problems so far
    int right = 0;
    std::vector<std::string> misses;  // one short line for each wrong answer

    // The reading the vernier shows for a measure, and back.
    int scale_reading(int measure) const { return measure + zero_error; }
    int measure_at(int reading) const { return reading - zero_error; }
};

void practice_round(Services& services, const VernierKind& kind, bool with_zero_error);

// The parts of a round.
void show_zero_error(PracticeRound& round);
void reading_problem(PracticeRound& round, int measure);
void setting_problem(PracticeRound& round, int measure);
void show_round_end(PracticeRound& round);

// The screen of a round: the title with the problem counter, the vernier
// shown at a reading, and a line-up pointed out.
void show_title(PracticeRound& round);
void show_vernier(PracticeRound& round, int reading);
void point_out_line_up(PracticeRound& round, int reading);
void clear_text_panel(PracticeRound& round);
// "Liniaal : ..." and "Nonius  : ..." at rows `row` and `row` + 2, and, with
// a zero error, the correction at `row` + 4: how `reading` is read.
void explain_reading(PracticeRound& round, int row, int reading);
// "... min de nulfout ... is de maat ..." at `row` (only with a zero error).
void explain_correction(PracticeRound& round, int row, int reading);
// The space bar after "Verder ? ..." on the bottom row.
void await_next(PracticeRound& round);

}  // namespace vm
