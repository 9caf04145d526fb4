/*
 * Draws the measured values beside their reference values in a text table in which colour carries
 * the verdict. Cells are printed one after another without a line end, so each continues where the
 * cursor was left. The mean and largest error below the table come ready-made from
 * state.statistics, which must be filled beforehand.
 */
#include "results/results_list.h"

#include <string>

#include "judgement/measure_arithmetic.h"
#include "services/numbers/number_format.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr int kFrameColour = cga::kLightRed;
constexpr int kMeasuredColour = cga::kYellow;
constexpr int kWrongColour = cga::kMagenta + cga::kBlink;
constexpr int kReferenceColour = cga::kCyan;
constexpr int kTableRows = 10;
const std::string kVerticalBar = "\xB3";
const std::string kHorizontalRule(80, '\xC4');

// The colour stays set afterwards, so later plain prints inherit it.
void print_in(TextScreen& s, int colour, const std::string& text, End end = End::Stay) {
    s.set_colour(colour);
    s.print(text, end);
}

// Courseware text, verbatim.
void print_cell(TextScreen& s, const ProgramState& state, int k) {
    // A cell is 26 characters wide as long as the numbers fit their pictures. Three cells and the
    // opening bar make 79, so a row ends before column 80 and new_line moves down just once.
    float measured = state.measured_values[k];
    float reference = state.reference_values[k];
    print_in(s, kFrameColour, "  Maat :" + format_picture("##", static_cast<float>(k)));
    print_in(s, within_tolerance(measured, reference) ? kMeasuredColour : kWrongColour,
             format_picture(" ###.##", measured));
    print_in(s, kReferenceColour, format_picture(" ###.## ", reference));
    print_in(s, kFrameColour, kVerticalBar);
}

}  // namespace

// Courseware text, verbatim.
void show_results_list(Services& sv, const ProgramState& state) {
    TextScreen& s = sv.screen;
    s.new_screen(kTextMode, cga::kGreen);
    s.locate(1, 2);
    print_in(s, cga::kLightRed, "Resultaten meetles maat 1 / 30.");
    print_in(s, kReferenceColour, "      De blauwe maten de werkelijke maten.", End::Line);
    s.locate(3, 2);
    print_in(s, kMeasuredColour, "De gele maten de gemeten waarden.");
    print_in(s, kWrongColour, "    De paarse maten de foute maten.", End::Line);
    s.set_colour(kFrameColour);
    s.new_line();  // row 4 stays empty
    s.print(kHorizontalRule, End::Stay);  // the table starts on the next row
    for (int r = 1; r <= kTableRows; ++r) {
        print_in(s, kFrameColour, kVerticalBar);
        // Numbers run down the columns: row 3 holds measures 3, 13 and 23.
        for (int k = r; k <= r + 2 * kTableRows; k += kTableRows) print_cell(s, state, k);
        s.new_line();
    }
    print_in(s, kFrameColour, kHorizontalRule, End::Line);
    const MeasureStatistics& figures = state.statistics;
    // The table fills rows 6 to 15 and the closing rule row 16, so the figures start clear of it
    // at row 18.
    print_table(s, {
                       {18, 2, "Gemiddelde afwijking : " + format_picture("##.### ", figures.mean_error) + "mm."},
                       {20, 2, "Grootste fout        : " + format_picture("##.##", figures.largest_error) + " MM."},
                       {22, 2, "Spatie = retour menu."},
                       {22, 40, "Naam : " + state.pupil_name, End::Line, kMeasuredColour},
                   });
}

}  // namespace vm
