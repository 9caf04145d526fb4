/*
 * Walks the teacher through the reference values in state.reference_values and saves them. After a
 * warning that only J or j passes, each measure shows its old value, takes a typed one and asks
 * for confirmation. A confirmed value goes straight into the state; the file is written once,
 * after the last measure. Stopping at the warning changes neither state nor file.
 */
#include "results/reference_editor.h"

#include <string>

#include "services/menu_table.h"
#include "results/reference_values_file.h"
#include "services/numbers/number_format.h"
#include "services/numbers/number_value.h"
#include "services/screen/screen_table.h"
#include "services/input/typed_field.h"

namespace vm {
namespace {

constexpr TypedField kValueField = {18, 38, 6, 7, number_character};
constexpr int kQuestionRow = 20;
constexpr int kQuestionColumn = 5;

bool is_j(const std::string& key) { return key == "J" || key == "j"; }

void erase(TextScreen& s, int row, int column, int blanks) {
    s.locate(row, column);
    s.print(std::string(blanks, ' '), End::Stay);
}

// Courseware text, verbatim.
bool teacher_goes_on(Services& sv) {
    sv.screen.new_screen(kTextMode, cga::kWhite);
    print_table(sv.screen, {{2, 10, "PAS OP ! ! ! Met deze keuze kunt u de antwoorden veranderen."}});
    sv.beep();
    sv.beep();
    print_table(sv.screen, {{5, 10, "Weet U zeker dat u doorgaat ? ! ?  <J=JA>."}});
    return is_j(poll_until_key(sv.keyboard));
}

// The value the teacher confirms for measure i: typed, or the old one after Enter alone.
// Courseware text, verbatim.
float confirmed_value(Services& sv, float old_value) {
    TextScreen& s = sv.screen;
    for (;;) {
        std::string typed = type_field(sv.keyboard, s, kValueField);
        // Clears columns 38 to 77, so the next round or measure starts with an empty field.
        erase(s, kValueField.row, kValueField.column, 40);
        // Enter alone puts the old value through the same question, so it too needs a J.
        if (typed.empty()) typed = number_to_text(old_value);
        print_table(s, {{kQuestionRow, kQuestionColumn, "Is : " + typed + " mm. juist ? <J anders over>."}});
        bool right = is_j(poll_until_key(sv.keyboard));
        // The question has 34 characters around the number, so the 45 blanks cover numbers of up
        // to 11 characters.
        erase(s, kQuestionRow, kQuestionColumn, 45);
        // Any other key loops back to typing for the same measure.
        if (right) return number_value(typed);
    }
}

}  // namespace

// Courseware text, verbatim.
void edit_reference_values(Services& sv, ProgramState& state) {
    if (!teacher_goes_on(sv)) return;
    TextScreen& s = sv.screen;
    s.clear();
    print_table(s, {
                       {4, 5, "U kunt voor de door u gemeten maat invoeren."},
                       {6, 5, "Als de oude waarde gelijk is aan de nieuwe waarde,"},
                       {8, 5, "Hoeft u alleen return in te drukken."},
                       {12, 5, "Gebruik voor de komma een PUNT."},
                   });
    for (int i = 1; i <= kMeasureCount; ++i) {
        // A reference into the state: the assignment below changes the value at once, before the
        // file is written.
        float& value = state.reference_values[i];
        print_table(s, {{kValueField.row, 1,
                         "Maat :" + format_picture(" ##", static_cast<float>(i)) + "  Was :" +
                             format_picture(" ###.## ", value) + "    Wordt :"}});
        value = confirmed_value(sv, value);
    }
    write_reference_values(sv, state);
}

}  // namespace vm
