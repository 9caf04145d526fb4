#include "lesson_measuring/name_entry.h"

#include <string>

#include "services/screen_table.h"
#include "services/typed_field.h"

namespace vm {
namespace {

constexpr int kTextColour = 3;
constexpr int kNameColour = 14;
constexpr TypedField kNameField{.row = 8, .column = 10, .longest = 15, .blanks = 15, .take = name_character};

std::string ask_name(Services& sv) {
    TextScreen& screen = sv.screen;
    screen.new_screen(0, kTextColour);
    print_table(screen, {
                            {2, 10, "Meetles met de velmorante."},
                            {5, 5, "Wat is jouw achternaam ? (maximaal 15 letters.)", End::Line, kNameColour},
                            {22, 60, "door : P.Q.Trimbelo.", End::Stay, kTextColour},
                        });
    screen.set_colour(kNameColour);
    return type_field(sv.keyboard, screen, kNameField);
}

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

void name_entry(Services& sv, ProgramState& state) {
    for (;;) {
        std::string name = ask_name(sv);
        ask_confirmation(sv.screen, name);
        for (;;) {
            std::string key = sv.keyboard.poll();
            if (key == "j" || key == "J") {
                state.pupil_name = name;
                return;
            }
            if (key == "n" || key == "N") break;
        }
    }
}

}  // namespace vm
