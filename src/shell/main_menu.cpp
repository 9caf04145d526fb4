/*
 * Draws the title screen with the main menu once, then waits for a choice and calls the function
 * stored with it. Lessons and the stop choice share one signature, so the table alone ties a key
 * to its action. The loop has no exit of its own: control leaves main_menu by an exception from an
 * action, such as ProgramEnd.
 */
#include "shell/main_menu.h"

#include "lesson_names/names_lesson.h"
#include "lesson_vernier/vernier_lesson.h"
#include "services/menu_table.h"
#include "services/control.h"
#include "services/screen/screen_table.h"
#include "shell/measuring_lesson.h"

namespace vm {
namespace {

// A lesson, which ends in a program restart, or the end of the program.
using MainAction = void (*)(Services&, ProgramState&);

// Thrown rather than returned, so that it passes through the menu loop; run_program catches it and
// returns the 0 as its status.
[[noreturn]] void stop(Services&, ProgramState&) { throw ProgramEnd{0}; }

// Courseware text, verbatim.
constexpr MenuChoice<MainAction> kChoices[] = {
    {'1', "1. Benamingen van de velmorante.", cga::kLightCyan, names_lesson},
    {'2', "2. Leren aflezen van 1/10 mm. nonius.", cga::kLightCyan, vernier_lesson},
    {'3', "3. Meetles. 30 Maten meten van een werkstuk met de velmorante.", cga::kLightCyan, measuring_lesson},
    {'4', "4. Stoppen en terug naar dos.", cga::kLightCyan, stop},
};
constexpr Menu<MainAction> kMenu{13, 5, kChoices};

// Courseware text, verbatim.
void title_screen(TextScreen& screen) {
    screen.new_screen(kTextMode, cga::kYellow);
    print_table(screen, {
                            {2, 10, "Disk No:1    DE VELMORANTE."},
                            {4, 10, "3 lessen over en met de velmorante door P.Q.Trimbelo."},
                            {10, 5, "Maak Uw keuze !"},
                        });
    show_choices(screen, kMenu);
    print_table(screen, {{23, 50, "Druk 1, 2, 3 of 4.", End::Line, cga::kLightGreen + cga::kBlink}});
    screen.set_colour(cga::kYellow);
}

}  // namespace

void main_menu(Services& services, ProgramState& state) {
    title_screen(services.screen);
    for (;;) poll_choice(services, kMenu, WrongKey::Ignored).action(services, state);
}

}  // namespace vm
