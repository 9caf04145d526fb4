#include "results/pupil_view.h"

#include "judgement/statistics.h"
#include "results/locations.h"
#include "services/program_state.h"
#include "results/pupil_results_file.h"
#include "results/result_views.h"
#include "results/text_screens.h"
#include "services/screen_table.h"
#include "services/typed_field.h"

namespace vm {
namespace {

constexpr int kColour = 10;
constexpr TypedField kNameField = {10, 10, 15, 15, name_character};
constexpr int kOtherPupil = 4;
constexpr int kStop = 5;

std::string ask_name(Services& sv) {
    sv.screen.new_screen(0, kColour);
    print_table(sv.screen, {
                               {3, 5, "Bekijken gegevens leerlingen."},
                               {5, 5, "GRAFIEK / LIJST OP SCHERM / PRINTEN."},
                               {8, 2, "Typ de naam van de leerling.                  STOPPEN = retour menu."},
                               {10, 3, "Naam :"},
                           });
    return type_field(sv.keyboard, sv.screen, kNameField);
}

// The results file whose first line holds the full name typed; the name
// there replaces the typed one. A missing file returns to the teacher menu.
void load_pupil(Services& sv, ProgramState& state) {
    const Operation opening{location::kPupilFileOpening, Situation::PupilViewOpening};
    state.current_file_name = results_file_candidate(state.pupil_name, 0);
    sv.recovery.guarded(opening, [&] {
        state.current_file_name = results_file_for_reading(sv.files, state.pupil_name);
        sv.files.open(state.current_file_name, OpenMode::Input);
        state.pupil_name = sv.files.read_text();
    });
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded({location::kPupilFileValues}, [&] { state.measured_values[i] = sv.files.read_number(); });
    sv.recovery.guarded({location::kPupilFileClosing}, [&] { sv.files.close_all(); });
}

void show_choices(TextScreen& s) {
    s.set_colours(kColour, 0);
    print_table(s, {
                       {14, 5, "Maak uw keuze !"},
                       {16, 2, "1. Bekijken grafiek van de leerling."},
                       {18, 2, "2. Meetwaarden op het scherm."},
                       {20, 2, "3. Printen leerlinglijst."},
                       {22, 2, "4. Veranderen leerlingnaam."},
                       {24, 2, "5. S T O P P E N."},
                   });
}

// The sub-menu for the loaded pupil; true when another pupil is asked for.
bool pupil_choices(Services& sv, const ProgramState& state) {
    for (;;) {
        show_choices(sv.screen);
        int choice = poll_menu_choice(sv, kStop, WrongKey::Beeps);
        if (choice == kOtherPupil) return true;
        if (choice == kStop) return false;
        show_result_view(sv, state, static_cast<ResultView>(choice));
        sv.screen.new_screen(0, kColour);
        print_table(sv.screen, {{8, 20, "Naam leerling : " + state.pupil_name}});
    }
}

}  // namespace

void pupil_view(Services& sv, ProgramState& state) {
    do {
        state.pupil_name = ask_name(sv);
        if (state.pupil_name == "STOPPEN") {
            sv.beep();
            return;
        }
        load_pupil(sv, state);
        run_statistics(state, kMeasureCount);
    } while (pupil_choices(sv, state));
}

}  // namespace vm
