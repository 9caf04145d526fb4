// The zero error shown first: the closed jaws, the reading they show with
// its line-up pointed out, and how every reading of the round is corrected.
#include <cstdlib>

#include "lesson_vernier/main_scale.h"
#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "practice/vernier_drawing.h"

namespace vm {

void show_zero_error(PracticeRound& round) {
    TextScreen& text = round.services.screen;
    const VernierKind& kind = round.kind;
    std::string error = signed_reading_text(kind, round.zero_error);
    // Below zero the mark before the vernier's zero is off the scale: the
    // arrows show the pair that lines up instead.
    show_vernier(round, round.zero_error);
    VernierMarks marks = vernier_marks(kind, round.zero_error);
    point_at_scale_mark(round.services.graphics, compared_millimetre(kind, marks, marks.lined_up));
    point_at_vernier_mark(round.services.graphics, marks, marks.lined_up);
    clear_text_panel(round);
    say(text, 14, 3, "De bekken van de velmorante zijn dicht. Toch staat de nonius-nul");
    say(text, 16, 3,
        reading_text(kind, std::abs(round.zero_error)) + " mm " + (round.zero_error > 0 ? "na" : "voor") +
            " de 0 van de liniaal (streepje " + std::to_string(marks.lined_up) + " staat gelijk, zie de pijlen).");
    say(text, 18, 3, "Dat is de nulfout : " + error + " mm. Trek hem af van elke maat die je afleest :");
    say(text, 20, 3,
        "     maat = aflezing - nulfout,  bijvoorbeeld  " + reading_text(kind, 1000) + " - (" + error +
            ") = " + reading_text(kind, 1000 - round.zero_error) + " mm.");
    say(text, 24, 3, "Begrepen ? Druk dan op de spatiebalk.");
    round.services.keyboard.space_bar_wait();
}

}  // namespace vm
