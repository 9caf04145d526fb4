/*
 * Shows the error counts of the three exercises with the grade worked out from them, and holds
 * that screen until the teacher code is accepted. The counts come in from the lesson and are only
 * read here; the grade is computed afresh each time the screen is built.
 */
#include "lesson_vernier/results_screen.h"

#include <cmath>

#include "lesson_vernier/lesson_text.h"
#include "services/screen/screen_table.h"
#include "services/input/teacher_code_entry.h"

namespace vm {
namespace {

// Courseware text, verbatim.
void print_count(TextScreen& text, int row, int wrong) {
    print_line(text, row, 2, {"Van de 10 sommen waren er :", static_cast<float>(wrong), " fout !"});
}

// Courseware text, verbatim.
void build_screen(Services& services, const ErrorCounts& errors) {
    TextScreen& text = services.screen;
    text.new_screen(kTextMode, cga::kYellow);
    print_table(text,
                {{2, 2, "Behaalde resultaten over leren aflezen van de nonius.", End::Line, cga::kYellow},
                 {5, 2, "Deel 1 : De nonius nul op een hele millimeter maat zetten.", End::Line, cga::kLightCyan}});
    print_count(text, 7, errors.zero_mark);
    print_table(text, {{10, 2, "Deel 2 : Aanwijzen van de hele millimeter maat."}});
    print_count(text, 12, errors.whole_mm);
    print_table(text, {{15, 2, "Deel 3 : De nonius op 1/10 millimeter nauwkeurig op een maat zetten."}});
    print_count(text, 17, errors.tenths);
    print_table(text, {{20, 2, "Cijfer : ", End::Stay, cga::kWhite}});
    text.print_picture("##.##", lesson_two_grade(errors), End::Line);
    // 54 characters do not fit after column 50: the print moves them to row 25.
    print_table(text, {{24, 50, "Verder ? Type dan de code. Niet op het scherm te zien.", End::Stay, cga::kYellow}});
}

}  // namespace

// One error in part 1 gives 10 / 6 = 1.67, floored to 1, so 9.9; one in each part weighs 6 and
// gives 9.0. Ten in each part weigh 60 and give 0; nothing clamps the result.
float lesson_two_grade(const ErrorCounts& errors) {
    float weighted = static_cast<float>(errors.zero_mark + 2 * errors.whole_mm + 3 * errors.tenths);
    return 10 - std::floor(weighted * 10 / 6) / 10;
}

void show_results(Services& services, const ErrorCounts& errors) {
    // A rejected code starts the whole screen again, which also wipes whatever the attempt left on
    // it.
    do {
        build_screen(services, errors);
    } while (!teacher_code_typed(services.keyboard, services.settings));
}

}  // namespace vm
