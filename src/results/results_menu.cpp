#include "results/results_menu.h"

#include <string>

#include "results/deviation_graph.h"
#include "services/menu_table.h"
#include "results/result_views.h"
#include "results/results_list.h"
#include "results/results_printout.h"
#include "services/screen/screen_table.h"
#include "services/input/teacher_code_entry.h"

namespace vm {
namespace {

// What a choice does; true when the lesson is closed and the menu left.
using ResultsAction = bool (*)(Services&, const ProgramState&);

// Wraps a view, fixed at compile time, in a plain function with the ResultsAction signature, so
// that the table of choices can hold views and close_lesson side by side.
template <ResultView View>
bool show_view(Services& sv, const ProgramState& state) {
    show_result_view(sv, state, View);
    return false;
}

// The teacher code, typed unseen; false sends the pupil back to the menu.
// Courseware text, verbatim.
bool close_lesson(Services& sv, const ProgramState&) {
    sv.screen.clear();
    print_table(sv.screen, {{10, 2, "Type het wachtwoord. De getypte letters zijn niet te zien op het scherm."}});
    // The result goes straight to the menu loop: true ends it, false shows the menu again.
    return teacher_code_typed(sv.keyboard, sv.settings);
}

// Courseware text, verbatim.
constexpr MenuChoice<ResultsAction> kChoices[] = {
    {'1', "1. Bekijken grafiek.", cga::kLightRed, show_view<show_deviation_graph>},
    {'2', "2. Uitvoer gemeten waarden op het scherm.", cga::kLightMagenta, show_view<show_results_list>},
    {'3', "3. Printen van de gemeten waarden + cijfer.", cga::kLightGreen, show_view<print_results>},
    {'4', "4. Stoppen. (Vraag leraar om de les af te sluiten).", cga::kLightCyan, close_lesson},
};
// Both the drawing and the key polling use this one object, so the lines shown and the keys
// accepted come from the same table.
constexpr Menu<ResultsAction> kMenu{14, 5, kChoices};

// Courseware text, verbatim.
void build_menu(TextScreen& s, const ProgramState& state) {
    s.new_screen(kTextMode, cga::kYellow);
    print_table(s, {
                       {2, 10, "***************************************************"},
                       {3, 10, "**                                               **"},
                       {4, 10, "**  menu voor bekijken van de gemeten waarden.   **"},
                       {5, 10, "**                                               **"},
                       {6, 10, "***************************************************"},
                       {9, 10, "Naam leerling :" + state.pupil_name},
                       {12, 5, "Maak uw keuze.", End::Line, cga::kGreen + cga::kBlink},
                   });
    show_choices(s, kMenu);
    print_table(s, {{23, 60, "door : P.Q.Trimbelo.", End::Line, cga::kYellow}});
    s.locate(24, 60);
}

}  // namespace

void results_menu(Services& sv, const ProgramState& state) {
    for (;;) {
        build_menu(sv.screen, state);
        try {
            if (poll_choice(sv, kMenu, WrongKey::Beeps).action(sv, state)) return;
        } catch (const PrintoutGivenUp&) {
            // the printout was given up at the printer's message: the menu again
        }
    }
}

}  // namespace vm
