/*
 * Asks for a surname on a fresh text screen, shows it back and waits for J or N. N starts the
 * whole question again, and J ends the loop. The name stays local until J, so a rejected one does
 * not reach the program state.
 */
#include "lesson_measuring/name_entry.h"

#include <string>

#include "services/screen/screen_table.h"
#include "services/input/typed_field.h"

namespace vm {
namespace {

// The confirmation's answers, either case.
constexpr char kYes = 'J';
constexpr char kNo = 'N';

constexpr int kTextColour = cga::kCyan;
constexpr int kNameColour = cga::kYellow;
constexpr TypedField kNameField{.row = 8, .column = 10, .longest = 15, .blanks = 15, .take = name_character};

// Courseware text, verbatim.
std::string ask_name(Services& services) {
    TextScreen& screen = services.screen;
    screen.new_screen(kTextMode, kTextColour);
    print_table(screen, {
                            {2, 10, "Meetles met de velmorante."},
                            {5, 5, "Wat is jouw achternaam ? (maximaal 15 letters.)", End::Line, kNameColour},
                            {22, 60, "door : P.Q.Trimbelo.", End::Stay, kTextColour},
                        });
    // The last table line was printed in cyan; the typed letters must be yellow again.
    screen.set_colour(kNameColour);
    return type_field(services.keyboard, screen, kNameField);
}

// Expects an upper-case letter and derives the lower case from it: 'J' is 74, 74 - 65 + 97 = 106,
// 'j'. An empty string or one longer than a character is no answer.
bool is_answer(const std::string& key, char letter) {
    return key.size() == 1 && (key[0] == letter || key[0] == letter - 'A' + 'a');
}

// Courseware text, verbatim.
void ask_confirmation(TextScreen& screen, const std::string& name) {
    screen.locate(14, 10);
    screen.set_colour(kTextColour);
    screen.print("Is ", End::Stay);
    screen.set_colour(kNameColour);
    screen.print(name, End::Stay);
    screen.set_colour(kTextColour);
    screen.print(" goed geschreven ?");
    screen.locate(16, 10);
    screen.print("J = JA      N = NEE.");
}

}  // namespace

void name_entry(Services& services, ProgramState& state) {
    for (;;) {
        std::string name = ask_name(services);
        ask_confirmation(services.screen, name);
        // Keys other than J and N leave the question standing. The break for N leaves this inner
        // loop, and the outer one then sets up the screen anew, which removes the old name and
        // question.
        for (;;) {
            std::string key = services.keyboard.poll();
            if (is_answer(key, kYes)) {
                state.pupil_name = name;
                return;
            }
            if (is_answer(key, kNo)) break;
        }
    }
}

}  // namespace vm
