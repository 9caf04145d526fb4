#include "shell/start_up.h"

#include "services/recovery/basic_error.h"
#include "services/control.h"
#include "services/screen/screen_table.h"
#include "shell/main_menu.h"

namespace vm {
namespace {

// Tries the four-colour mode and one pixel; any error means the display
// cannot show the courseware's graphics.
bool display_test(Services& sv) {
    try {
        sv.screen.set_mode(kFourColourMode);
        sv.screen.key_off();
        sv.graphics.pset(10, 10);
        return true;
    } catch (const BasicError&) {
        return false;
    }
}

// Printed over whatever the display shows, in the colours in force.
// Courseware text, verbatim.
[[noreturn]] void display_warning(Services& sv) {
    print_table(sv.screen, {
                               {4, 10, "Attentie. Uw computer is niet op CGA ingesteld."},
                               {6, 12, "De programma's hebben deze grafische kaart wel nodig."},
                               {8, 14, "Raadpleeg de handleiding."},
                               {12, 12, "Druk spatie."},
                           });
    sv.keyboard.space_bar_wait();
    throw ProgramEnd{0};
}

}  // namespace

void start(Services& services, ProgramState& state) {
    if (!display_test(services)) display_warning(services);
    for (;;) {
        try {
            main_menu(services, state);
        } catch (const ReturnToMainMenu&) {
            // The error recovery gave up: the title screen again, memory kept.
        }
    }
}

}  // namespace vm
