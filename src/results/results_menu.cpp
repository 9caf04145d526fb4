#include "results/results_menu.h"

#include <string>

#include "results/result_views.h"
#include "results/text_screens.h"
#include "services/screen_table.h"
#include "services/teacher_code_entry.h"

namespace vm {
namespace {

constexpr int kCloseLesson = 4;

void build_menu(TextScreen& s, const ProgramState& state) {
    s.new_screen(0, 14);
    print_table(s, {
                       {2, 10, "***************************************************"},
                       {3, 10, "**                                               **"},
                       {4, 10, "**  menu voor bekijken van de gemeten waarden.   **"},
                       {5, 10, "**                                               **"},
                       {6, 10, "***************************************************"},
                       {9, 10, "Naam leerling :" + state.pupil_name},
                       {12, 5, "Maak uw keuze.", End::Line, 18},
                       {14, 5, "1. Bekijken grafiek.", End::Line, 12},
                       {16, 5, "2. Uitvoer gemeten waarden op het scherm.", End::Line, 13},
                       {18, 5, "3. Printen van de gemeten waarden + cijfer.", End::Line, 10},
                       {20, 5, "4. Stoppen. (Vraag leraar om de les af te sluiten).", End::Line, 11},
                       {23, 60, "door : P.Q.Trimbelo.", End::Line, 14},
                   });
    s.locate(24, 60);
}

// The teacher code, typed unseen; false sends the pupil back to the menu.
bool lesson_closed(Services& sv) {
    sv.screen.clear();
    print_table(sv.screen, {{10, 2, "Type het wachtwoord. De getypte letters zijn niet te zien op het scherm."}});
    return teacher_code_typed(sv.keyboard, sv.settings);
}

}  // namespace

void results_menu(Services& sv, const ProgramState& state) {
    for (;;) {
        build_menu(sv.screen, state);
        int choice = poll_menu_choice(sv, kCloseLesson, WrongKey::Beeps);
        if (choice != kCloseLesson) {
            show_result_view(sv, state, static_cast<ResultView>(choice));
        } else if (lesson_closed(sv)) {
            return;
        }
    }
}

}  // namespace vm
