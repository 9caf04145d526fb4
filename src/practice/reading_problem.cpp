// Reading the vernier: the pupil types what it shows (less the zero error),
// judged exactly: the typed number must be the measure's own single.
#include <algorithm>

#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "services/input/typed_field.h"
#include "services/numbers/number_value.h"

namespace vm {
namespace {

constexpr int kAnswerRow = 18;
constexpr int kAnswerColumn = 15;
constexpr int kLongestAnswer = 6;

// Digits and the point; a Dutch decimal comma is taken as the point.
char answer_character(char key) {
    if (key == ',') return '.';
    return (key >= '0' && key <= '9') || key == '.' ? key : 0;
}

std::string ask(PracticeRound& round) {
    TextScreen& text = round.services.screen;
    say(text, 14, 3, "Lees de nonius af. Welke maat wijst de velmorante aan ?");
    if (round.zero_error)
        say(text, 16, 3, "Denk aan de nulfout van " + signed_reading_text(round.kind, round.zero_error) + " mm.");
    say(text, kAnswerRow, 3, "     MAAT :");
    say(text, kAnswerRow, kAnswerColumn + kLongestAnswer + 1, "mm.");
    say(text, 24, 3, "Typ de maat en druk op Enter.");
    return type_field(round.services.keyboard, text,
                      {kAnswerRow, kAnswerColumn, kLongestAnswer, kLongestAnswer, answer_character});
}

}  // namespace

void reading_problem(PracticeRound& round, int measure) {
    ++round.asked;
    show_title(round);
    int reading = round.scale_reading(measure);
    show_vernier(round, reading);
    clear_text_panel(round);
    std::string typed = ask(round);
    clear_text_panel(round);
    TextScreen& text = round.services.screen;
    const VernierKind& kind = round.kind;
    std::string shown = "De nonius staat op " + reading_text(kind, reading) + " mm.";
    // A second point would end the number there, and what follows would go unjudged.
    bool one_number = std::count(typed.begin(), typed.end(), '.') <= 1;
    if (one_number && number_value(typed) == static_cast<float>(measure) / 100) {
        ++round.right;
        say(text, 14, 3, "Dat is goed.");
        say(text, 16, 3, shown);
        explain_correction(round, 18, reading);
        say(text, 21, 3, "Ga zo door !");
    } else {
        std::string given = typed.empty() ? "niets" : typed;
        say(text, 14, 3, "Dat is niet goed. Jij typte : " + given + ".");
        say(text, 16, 3, shown);
        point_out_line_up(round, reading);
        explain_reading(round, 18, reading);
        round.misses.push_back("lezen  " + reading_text(kind, measure) + " mm, jij " + given);
    }
    await_next(round);
}

}  // namespace vm
