#include "results/pupil_view.h"

#include "judgement/statistics.h"
#include "results/deviation_graph.h"
#include "results/locations.h"
#include "services/menu_table.h"
#include "results/pupil_results_file.h"
#include "results/record_check.h"
#include "results/result_views.h"
#include "results/results_list.h"
#include "results/results_printout.h"
#include "services/program_state.h"
#include "services/screen/screen_table.h"
#include "services/input/typed_field.h"

namespace vm {
namespace {

constexpr int kColour = cga::kLightGreen;
constexpr TypedField kNameField = {10, 10, 15, 15, name_character};

// Courseware text, verbatim.
std::string ask_name(Services& sv) {
    sv.screen.new_screen(kTextMode, kColour);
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
    // The opening names the first candidate until it has found the file.
    Operation opening{location::kPupilFileOpening, Situation::PupilViewOpening,
                      results_file_candidate(state.pupil_name, 0)};
    sv.recovery.guarded(opening, [&] {
        opening.file_name = results_file_for_reading(sv.files, state.pupil_name);
        sv.files.open(opening.file_name, OpenMode::Input);
        state.pupil_name = sv.files.read_text();
    });
    const Operation value{location::kPupilFileValues, Situation::Ordinary, opening.file_name};
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded(value, [&] { state.measured_values[i] = sv.files.read_number(); });
    sv.recovery.guarded({location::kPupilFileClosing, Situation::Ordinary, opening.file_name},
                        [&] { sv.files.close_all(); });
}

// What of the pupil's results does not agree (record_check.h), as the line
// that goes under the pupil's name; nothing when all agrees.
std::optional<std::string> disagreement(const Services& sv, const ProgramState& state) {
    std::optional<std::string> why = pupil_disagreement(sv.files, state.pupil_name);
    if (!why) return std::nullopt;
    return disagreement_line(*why);
}

// On a row the courseware's screen leaves empty.
void show_disagreement(Services& sv, const ProgramState& state, int row) {
    if (std::optional<std::string> line = disagreement(sv, state)) print_table(sv.screen, {{row, 1, *line, End::Stay}});
}

// A pupil asked for by name, loaded and judged; false at "STOPPEN".
bool choose_pupil(Services& sv, ProgramState& state) {
    state.pupil_name = ask_name(sv);
    if (state.pupil_name == "STOPPEN") {
        sv.beep();
        return false;
    }
    load_pupil(sv, state);
    run_statistics(state, kMeasureCount);
    show_disagreement(sv, state, 11);  // under the typed name
    return true;
}

// The views of result_views.h, each with what does not agree.
void show_checked_list(Services& sv, const ProgramState& state) {
    show_results_list(sv, state);
    show_disagreement(sv, state, 23);  // under the return hint and the name
}

void print_checked_results(Services& sv, const ProgramState& state) {
    print_results(sv, state, disagreement(sv, state));
}

// What a choice of the pupil's sub-menu does; true when it leaves for the teacher menu.
using PupilAction = bool (*)(Services&, ProgramState&);

// The pupil's name alone on a cleared screen, under which the sub-menu comes.
// Courseware text, verbatim.
void show_pupil_name(Services& sv, const ProgramState& state) {
    sv.screen.new_screen(kTextMode, kColour);
    print_table(sv.screen, {{8, 20, "Naam leerling : " + state.pupil_name}});
    show_disagreement(sv, state, 9);
}

// The view, then the pupil's name; a printout given up at the printer's
// message goes straight to the name.
template <ResultView View>
bool show_view(Services& sv, ProgramState& state) {
    try {
        show_result_view(sv, state, View);
    } catch (const PrintoutGivenUp&) {
    }
    show_pupil_name(sv, state);
    return false;
}

bool other_pupil(Services& sv, ProgramState& state) { return !choose_pupil(sv, state); }

bool stop(Services&, ProgramState&) { return true; }

// Courseware text, verbatim.
constexpr MenuChoice<PupilAction> kChoices[] = {
    {'1', "1. Bekijken grafiek van de leerling.", kColour, show_view<show_deviation_graph>},
    {'2', "2. Meetwaarden op het scherm.", kColour, show_view<show_checked_list>},
    {'3', "3. Printen leerlinglijst.", kColour, show_view<print_checked_results>},
    {'4', "4. Veranderen leerlingnaam.", kColour, other_pupil},
    {'5', "5. S T O P P E N.", kColour, stop},
};
constexpr Menu<PupilAction> kMenu{16, 2, kChoices};

// The sub-menu, printed over what the screen shows.
// Courseware text, verbatim.
void show_menu(TextScreen& s) {
    s.set_colours(kColour, cga::kBlack);
    print_table(s, {{14, 5, "Maak uw keuze !"}});
    show_choices(s, kMenu);
}

}  // namespace

void pupil_view(Services& sv, ProgramState& state) {
    if (!choose_pupil(sv, state)) return;
    for (;;) {
        show_menu(sv.screen);
        if (poll_choice(sv, kMenu, WrongKey::Beeps).action(sv, state)) return;
    }
}

}  // namespace vm
