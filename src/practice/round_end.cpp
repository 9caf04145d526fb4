// The end of a round: the score, and every answer that went wrong.
#include "practice/practice_round.h"
#include "practice/practice_text.h"

namespace vm {
namespace {

// The list in two columns of ten lines: room for every problem of a round.
constexpr int kFirstListRow = 8;
constexpr int kListColumns[] = {3, 42};
constexpr int kLinesPerColumn = kProblemsOfEachKind;

}  // namespace

void show_round_end(PracticeRound& round) {
    TextScreen& text = round.services.screen;
    text.new_screen(kTwoColourMode);
    say(text, 2, 3, "OEFENEN MET DE NONIUS  " + std::string(round.kind.name) + (round.zero_error ? "  met nulfout" : ""));
    say(text, 4, 3,
        "Einde van de ronde. Je hebt " + std::to_string(round.right) + " van de " + std::to_string(round.asked) +
            " sommen goed.");
    if (round.misses.empty()) {
        say(text, 6, 3, "Alles goed ! Knap gedaan.");
    } else {
        say(text, 6, 3, "Dit ging fout (de maat, en wat jij gaf) :");
        for (size_t i = 0; i < round.misses.size(); ++i)
            say(text, kFirstListRow + static_cast<int>(i) % kLinesPerColumn, kListColumns[i / kLinesPerColumn],
                round.misses[i]);
    }
    say(text, 24, 3, "Terug naar de keuzes ? Druk op de spatiebalk.");
    round.services.keyboard.space_bar_wait();
}

}  // namespace vm
