#include "results/teacher_menu.h"

#include "results/erase_all.h"
#include "results/pupil_list_printout.h"
#include "results/pupil_view.h"
#include "results/reference_editor.h"
#include "results/text_screens.h"
#include "services/control.h"
#include "services/screen_table.h"

namespace vm {
namespace {

constexpr int kStop = 5;

void build_menu(TextScreen& s) {
    s.new_screen(0, 15);
    print_table(s, {
                       {2, 5, "LERAARMODULE voor verbeteren en/of veranderen gegevens."},
                       {4, 5, "Wat wilt u doen ?"},
                       {8, 2, "1. Veranderen van de meetwaarden.", End::Line, 14},
                       {10, 2, "2. Alfabetische lijst van leerlingen met cijfers en gemiddelden."},
                       {12, 2, "3. Bekijken leerlinggegevens."},
                       {14, 2, "4. Wissen leerlinggegevens."},
                       {16, 2, "5. Stoppen."},
                       {20, 8, "Typ het gewenste nummer."},
                   });
}

void run_choice(Services& sv, ProgramState& state, int choice) {
    switch (choice) {
    case 1: edit_reference_values(sv, state); break;
    case 2: print_pupil_list(sv, state); break;
    case 3: pupil_view(sv, state); break;
    case 4: erase_all(sv, state); break;
    default: sv.beep(); throw ProgramRestart{};
    }
}

}  // namespace

void teacher_menu(Services& sv, ProgramState& state) {
    for (;;) {
        try {
            build_menu(sv.screen);
            run_choice(sv, state, poll_menu_choice(sv, kStop, WrongKey::Ignored));
        } catch (const BackToTeacherMenu&) {
            // a pupil results file was missing: the menu is built again
        }
    }
}

}  // namespace vm
