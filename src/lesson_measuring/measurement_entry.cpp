/*
 * Asks for one dimension of the workpiece, stores the value typed for it and prints a verdict. The
 * prompt and the typed field share the text panel with the verdict, so the panel is wiped between
 * the two. The verdict is left standing; wiping it is up to the caller.
 */
#include "lesson_measuring/measurement_entry.h"

#include <cmath>
#include <string>

#include "judgement/measure_arithmetic.h"
#include "lesson_measuring/text_panel.h"
#include "services/input/typed_field.h"

namespace vm {
namespace {

// The six blanks cover columns 13–18, inside the gap that ask() leaves between "Gemeten :" and
// "mm.".
constexpr TypedField kValueField{.row = 24, .column = 13, .longest = 6, .blanks = 6, .take = number_character};

// Courseware text, verbatim.
void ask(TextScreen& screen, int measure) {
    screen.locate(22, 2);
    screen.print("Typ de maat in !        Maat No: ", End::Stay);
    screen.print_number(static_cast<float>(measure), End::Line);
    screen.locate(24, 2);
    screen.print("Gemeten :             mm.");
}

// Courseware text, verbatim.
void right(TextScreen& screen) {
    screen.locate(22, 2);
    screen.print("Keurig het antwoord is goed.");
    screen.locate(25, 2);
    screen.print("Volgende maat ? Klik dan in verder.", End::Stay);
}

// Courseware text, verbatim.
void wrong(TextScreen& screen, float measured, float reference) {
    screen.locate(21, 2);
    screen.print("U heeft ", End::Stay);
    screen.print_number(measured);
    screen.print(" mm. gemeten.");
    screen.locate(23, 2);
    screen.print("Dat is ", End::Stay);
    screen.print_picture("##.##", static_cast<float>(deviation(measured, reference)));
    // The sign picks the wording: 24.90 typed for 24.65 is "te groot", 24.40 is "te klein".
    screen.print(measured >= reference ? " mm. te groot." : " mm. te klein.");
    screen.locate(25, 2);
    screen.print("Moet ", End::Stay);
    screen.print_picture("###.##", reference);
    screen.print(" mm. zijn. <verder>.", End::Stay);
}

}  // namespace

void measurement_entry(Services& services, ProgramState& state, int measure) {
    ask(services.screen, measure);
    std::string typed = type_field(services.keyboard, services.screen, kValueField);
    // The verdicts print nothing on row 24, so without this the typed value would stay among their
    // lines.
    clear_text_panel(services.graphics);
    float measured = measured_value_of(typed);
    float reference = state.reference_values[measure];
    // Stored whether right or wrong, under the measure's own number.
    state.measured_values[measure] = measured;
    if (within_tolerance(measured, reference)) {
        right(services.screen);
    } else {
        wrong(services.screen, measured, reference);
    }
}

}  // namespace vm
