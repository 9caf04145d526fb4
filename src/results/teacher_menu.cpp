#include "results/teacher_menu.h"

#include "results/erase_all.h"
#include "services/menu_table.h"
#include "results/pupil_list_printout.h"
#include "results/pupil_view.h"
#include "results/reference_editor.h"
#include "services/control.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

// What a choice does; each returns to the menu but the last.
using TeacherAction = void (*)(Services&, ProgramState&);

[[noreturn]] void stop(Services& sv, ProgramState&) {
    sv.beep();
    throw ProgramRestart{};
}

// Courseware text, verbatim.
constexpr MenuChoice<TeacherAction> kChoices[] = {
    {'1', "1. Veranderen van de meetwaarden.", cga::kYellow, edit_reference_values},
    {'2', "2. Alfabetische lijst van leerlingen met cijfers en gemiddelden.", cga::kYellow, print_pupil_list},
    {'3', "3. Bekijken leerlinggegevens.", cga::kYellow, pupil_view},
    {'4', "4. Wissen leerlinggegevens.", cga::kYellow, erase_all},
    {'5', "5. Stoppen.", cga::kYellow, stop},
};
constexpr Menu<TeacherAction> kMenu{8, 2, kChoices};

// Courseware text, verbatim.
void build_menu(TextScreen& s) {
    s.new_screen(kTextMode, cga::kWhite);
    print_table(s, {
                       {2, 5, "LERAARMODULE voor verbeteren en/of veranderen gegevens."},
                       {4, 5, "Wat wilt u doen ?"},
                   });
    show_choices(s, kMenu);
    print_table(s, {{20, 8, "Typ het gewenste nummer."}});
}

}  // namespace

void teacher_menu(Services& sv, ProgramState& state) {
    for (;;) {
        try {
            build_menu(sv.screen);
            poll_choice(sv, kMenu, WrongKey::Ignored).action(sv, state);
        } catch (const BackToTeacherMenu&) {
            // a pupil results file was missing: the menu is built again
        } catch (const PrintoutGivenUp&) {
            // the pupil list was given up at the printer's message: the same
        }
    }
}

}  // namespace vm
