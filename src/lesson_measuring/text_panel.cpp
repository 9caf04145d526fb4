/*
 * Writes the texts of lesson 3's panel, chosen by a page number, with the statistics page computed
 * afresh when it is opened. Printing does not wipe what stood there before, so the panel has to be
 * cleared first, by the caller. Texts end on row 25 without a line end, which keeps the cursor on
 * the bottom row.
 */
#include "lesson_measuring/text_panel.h"

#include <string>

#include "judgement/statistics.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr int kExampleCallout = 6;

// Texts at rows 21, 23 and 25, column 2; the last one stays on its line.
void three_lines(TextScreen& screen, std::string_view first, std::string_view second, std::string_view third) {
    print_table(screen, {{21, 2, first}, {23, 2, second}, {25, 2, third, End::Stay}});
}

// Courseware text, verbatim.
void info_page(LessonScreen& lesson) {
    TextScreen& screen = lesson.services.screen;
    // The click wait follows the entry of a measure, so that measure is already stored and counts
    // here: opened after measure 5, the page covers 1 to 5.
    run_statistics(lesson.state, lesson.measure);
    const MeasureStatistics& figures = lesson.state.statistics;
    // Text rows are 8 pixels high, so y 188 runs through the empty row 24 (184–191), between the
    // figures and the closing line.
    lesson.services.graphics.line(0, 188, 319, 188, palette0::kGreen);
    screen.locate(21, 1);
    screen.print("Totaal :", End::Stay);
    screen.print_picture("##", static_cast<float>(lesson.measure));
    screen.print(" gemeten, hiervan :", End::Stay);
    screen.print_picture("##", figures.error_count);
    screen.print("   fout.");
    screen.locate(22, 13);
    screen.print("Grootste fout   :", End::Stay);
    screen.print_picture("##.##", figures.largest_error);
    screen.print("  mm.");
    screen.locate(23, 13);
    screen.print("Gemiddelde fout :", End::Stay);
    screen.print_picture("##.###", figures.mean_error);
    screen.print(" mm.");
    screen.locate(25, 1);
    screen.print("Spatie = einde info.", End::Stay);
}

}  // namespace

// Text row 21 starts at y 160, (21 - 1) × 8, so the box takes in rows 21–25. Pixel columns 0 and
// 319 are left as they are.
void clear_text_panel(Graphics& graphics) { graphics.filled_box(1, 160, 318, 199, palette0::kBackground); }

// Courseware text, verbatim.
void show_introduction_text(TextScreen& screen, int k) {
    switch (k) {
    case 1:
        three_lines(screen, "Het is de bedoeling dat jij een aantal", "maten met je velmorante gaat meten.",
                    "Verder ? Klik dan in het vakje verder.");
        break;
    case 2:
        three_lines(screen, "Ik geef in de tekening een maat aan en", "jij meet die maat dan op.",
                    "Verder ? Klik in verder !");
        break;
    default:
        three_lines(screen, "Daarna typ je de gemeten maat in.", "Gebruik voor de komma een punt (24.65).",
                    "Verder ? Klik in verder !");
        break;
    }
}

// Courseware text, verbatim.
void show_help_page(LessonScreen& lesson, int k) {
    TextScreen& screen = lesson.services.screen;
    switch (k) {
    case 1:
        three_lines(screen, "Je moet van het getekende werkstuk", "30 maten meten op 0,05 mm nauwkeurig.",
                    "Spatie = einde help.");
        break;
    case 2:
        // This goes into the drawing above the panel, so restoring the panel after the help page
        // does not remove it. It stays until the saved workpiece picture is pasted back before the
        // first measure.
        draw_callout(lesson.services.graphics, kExampleCallout);
        three_lines(screen, "Ik geef een voorbeeld. Je ziet nu een", "een maat in de tekening. Deze maat moet",
                    "je opmeten.     Spatie = einde help.");
        break;
    case 3: {
        // The longest name still fits the 40 columns: 21 + 15 + 1 = 37 characters, columns 2–38.
        std::string wish = "Succes met het meten " + lesson.state.pupil_name + ".";
        print_table(screen, {{21, 2, wish}, {23, 2, "Spatie = einde help.", End::Stay}});
        break;
    }
    default:
        info_page(lesson);
        break;
    }
}

}  // namespace vm
