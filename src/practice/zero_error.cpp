// The zero error shown first: the closed jaws, the reading they show, and
// how every reading of the round is corrected for it.
#include "practice/practice_round.h"
#include "practice/practice_text.h"

namespace vm {

void show_zero_error(PracticeRound& round) {
    TextScreen& text = round.services.screen;
    const VernierKind& kind = round.kind;
    std::string error = signed_reading_text(kind, round.zero_error);
    point_out_line_up(round, round.zero_error);
    clear_text_panel(round);
    say(text, 14, 3, "De bekken van de velmorante zijn dicht. Toch wijst de nonius");
    say(text, 16, 3, "niet 0 mm aan, maar " + error + " mm (zie de pijlen). Dat is de nulfout.");
    say(text, 18, 3, "Trek de nulfout af van elke maat die je afleest :");
    say(text, 20, 3, "     maat = aflezing - nulfout,  bijvoorbeeld  10" + std::string(kind.decimals == 1 ? ".0" : ".00") +
                         " - (" + error + ") = " + reading_text(kind, 1000 - round.zero_error) + " mm.");
    say(text, 24, 3, "Begrepen ? Druk dan op de spatiebalk.");
    round.services.keyboard.space_bar_wait();
}

}  // namespace vm
