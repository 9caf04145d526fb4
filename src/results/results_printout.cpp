/*
 * Builds the results page as a list of text lines and sends it to the printer line by line. The
 * table judges each measure against its reference value, while the figures below it are taken from
 * the state's statistics as they stand, so those must be computed beforehand. The whole page is
 * built before its first line goes out, and the end of the job is a guarded operation of its own.
 */
#include "results/results_printout.h"

#include "judgement/measure_arithmetic.h"
#include "results/locations.h"
#include "services/numbers/number_format.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

// Measure k stands beside k + 10 and k + 20, so 10 rows show 30 measures.
constexpr int kTableRows = 10;
// Courseware text, verbatim.
const std::string kMargin = "     ";
const std::string kFrameLine = kMargin + std::string(71, '*');
const std::string kColumnLine = "     *                       *                      *                      *";

// Courseware text, verbatim.
std::string cell(const ProgramState& state, int k) {
    float measured = state.measured_values[k];
    bool right = within_tolerance(measured, state.reference_values[k]);
    // A cell is 4 + 4 + 1 + 8 + 6 = 23 characters while the numbers fit their pictures. A right
    // value gets a blank in place of the "#", which keeps the stars under those of kColumnLine.
    return "maat" + format_picture(" ## ", static_cast<float>(k)) + (right ? " " : "#") +
           format_picture(" ###.## ", measured) + "mm. * ";
}

std::string table_row(const ProgramState& state, int r) {
    std::string row = kMargin + "*  ";
    // Row 1 takes measures 1, 11 and 21, row 10 takes 10, 20 and 30; index 0 is not used.
    for (int k = r; k <= r + 2 * kTableRows; k += kTableRows) row += cell(state, k);
    return row;
}

// A number as printed: the standard form with a blank after it.
std::string printed(float value) { return number_to_text(value) + " "; }

}  // namespace

// Courseware text, verbatim.
std::vector<std::string> results_page(const ProgramState& state, const std::optional<std::string>& note) {
    const MeasureStatistics& figures = state.statistics;
    std::vector<std::string> page = {
        kMargin + "Maten 1 tot en met 30 van het gemeten werkstuk.",
        "",
        kMargin + "De maten met een # zijn fout.",
        "",
        "",
        kFrameLine,
        kColumnLine,
    };
    for (int r = 1; r <= kTableRows; ++r) {
        page.push_back(table_row(state, r));
        page.push_back(kColumnLine);
    }
    // With 7 lines above and 2 for each of the 10 rows, these 17 make 44. Without a note its line
    // stays, empty, so the count holds.
    page.insert(page.end(), {
                                kFrameLine,
                                "",
                                "",
                                "",
                                kMargin + "Gemiddelde afwijking : " + format_picture("##.### ", figures.mean_error) + "mm.",
                                kMargin + "Grootste fout        : " + format_picture("##.##", figures.largest_error) + " mm.",
                                "",
                                "",
                                kMargin + "Totaal" + printed(figures.error_count) + "fouten gemaakt.",
                                "",
                                kMargin + "Cijfer: " + printed(figures.grade),
                                "",
                                "",
                                kMargin + "Naam leerling: " + state.pupil_name,
                                note.value_or(""),
                                kMargin + "Klas : _____",
                                "\f",
                            });
    return page;
}

void print_results(Services& sv, const ProgramState& state) { print_results(sv, state, std::nullopt); }

// Courseware text, verbatim.
void print_results(Services& sv, const ProgramState& state, const std::optional<std::string>& note) {
    sv.screen.clear();
    print_table(sv.screen, {{10, 10, "P R I N T E N."}, {20, 25, "Spatie = terug naar menu."}});
    std::vector<std::string> page = results_page(state, note);
    sv.printer.label_job(PrintoutKind::Results, state.pupil_name);
    for (size_t n = 0; n < page.size(); ++n) {
        // The location is the line's number on the page, from 1, added to kResultsPrintout.
        // Guarded singly, a retry repeats one line and not the page.
        sv.recovery.guarded(Operation{location::kResultsPrintout + static_cast<int>(n) + 1},
                            [&] { sv.printer.print(page[n], End::Line); });
    }
    sv.recovery.guarded(Operation{location::kResultsPrintoutEnd}, [&] { sv.printer.end_job(); });
}

}  // namespace vm
