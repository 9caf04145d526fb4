// The overview's first page: what a teacher wants to know first, in Dutch.
#include <algorithm>

#include "overview/dutch_text.h"
#include "overview/mark_summary.h"
#include "overview/overview_pages.h"
#include "overview/pdf_canvas.h"

namespace vm {
namespace {

// Caps the list in hardest_part. The cut comes after sorting, so the measures that drop out are
// those with the fewest wrong pupils.
constexpr size_t kMostListedMeasures = 5;
constexpr float kBody = 10.5f;
constexpr float kIndent = 14;
// Below this baseline a list makes way for the line that says how much is left.
constexpr float kLowestPoint = PdfCanvas::kMargin + 40;

// For instance, of_pupils(3, 24) gives "3 van de 24 leerlingen".
std::string of_pupils(int count, size_t pupils) {
    return std::to_string(count) + " van de " + std::to_string(pupils) + " leerlingen";
}

// A cursor down one page: y_ is the baseline for the next piece of text, and each drawing method
// starts there and leaves y_ lower for the one that follows. PDF heights grow upwards, so moving
// down is subtracting. y_ starts at 0, the foot of the page, so the caller must set it through y()
// before drawing anything.
class Summary {
public:
    explicit Summary(PdfCanvas& canvas) : canvas_(canvas) {}

    void heading(const std::string& text) {
        y_ -= 8;
        canvas_.text(PdfCanvas::kMargin, y_, text, 12.5f, Align::Left, true, colour::kBlack);
        y_ -= 18;
    }
    void line(const std::string& text, bool bold = false) {
        // paragraph returns the baseline for what comes below the wrapped text, so a long line
        // pushes the rest down by itself.
        y_ = canvas_.paragraph(PdfCanvas::kMargin, y_, canvas_.width() - 2 * PdfCanvas::kMargin, text, kBody, bold);
    }
    // A point of a list, its text wrapped beside the bullet.
    void point(const std::string& text, Colour bullet = colour::kGrey) {
        // The dot must be drawn before the paragraph, because y_ moves past the text afterwards.
        // Raising it 3.5 above the baseline sets it beside the first line of the point.
        canvas_.dot(PdfCanvas::kMargin + 4, y_ + 3.5f, 2.2f, bullet);
        // The indent comes off the width too, so that wrapped lines still end at the right margin.
        float width = canvas_.width() - 2 * PdfCanvas::kMargin - kIndent;
        y_ = canvas_.paragraph(PdfCanvas::kMargin + kIndent, y_, width, text, kBody) - 3;
    }
    // A reference, because summary_page sets the starting height with it and skipped_part reads
    // how far the page is filled.
    float& y() { return y_; }

private:
    PdfCanvas& canvas_;
    float y_ = 0;
};

void class_part(Summary& s, const ClassFigures& figures) {
    MarkSummary marks = mark_summary(figures);
    size_t pupils = figures.pupils.size();
    s.heading("De klas");
    s.point(std::to_string(pupils) + (pupils == 1 ? " leerling" : " leerlingen") + " met samen " +
            std::to_string(marks.lessons) + (marks.lessons == 1 ? " meetles" : " meetlessen") +
            "; van elke leerling telt de laatste, met het cijfer dat de leerling in die les kreeg.");
    s.point("Gemiddeld cijfer " + mean_mark_text(marks.mean) + "; het laagste " + grade_text(marks.lowest) +
            ", het hoogste " + grade_text(marks.highest) + ".");
    s.point("Voldoende (" + grade_text(kPassingMark) + " of hoger): " + of_pupils(marks.passing, pupils) + ".");
    // This point and the next appear only when their count is above zero, so a class without such
    // pupils gets a shorter list.
    if (marks.changed > 0)
        s.point("Met de huidige referentiewaarden krijgen " + of_pupils(marks.changed, pupils) +
                    " een ander cijfer dan in hun les: MEETGEGE.VES is sinds die les veranderd. De tabel Leerlingen "
                    "geeft beide cijfers; hier telt het cijfer van de les.",
                colour::kFlaggedMark);
    // Pupils whose mark disagrees with the list and pupils missing from it share one point, so
    // their counts are added.
    int unsure = marks.not_agreeing + marks.not_listed;
    if (unsure > 0)
        s.point("Bij " + of_pupils(unsure, pupils) +
                    " klopt het cijfer in de leerlingenlijst niet met het resultatenbestand of ontbreekt het; "
                    "voor hen telt het cijfer met de huidige maten. De tabel Leerlingen zegt bij wie.",
                colour::kWrong);
}

void reference_part(Summary& s, const ClassFigures& figures) {
    s.heading("Referentiewaarde controleren");
    bool any = false;
    for (const MeasureFigures& m : figures.measures) {
        // Measures without a class value are passed over; the dereference of class_value below
        // depends on this check.
        if (!m.class_value) continue;
        any = true;
        s.point("Maat " + std::to_string(m.number) + ": de referentiewaarde is " + decimal_comma(m.reference, 2) +
                    " mm, maar " + of_pupils(m.agreeing, figures.pupils.size()) + " meten samen " +
                    millimetres_text(*m.class_value) +
                    " mm (binnen de tolerantie van elkaar) en hebben deze maat daardoor fout. Staat in "
                    "MEETGEGE.VES de goede waarde? Verander haar zo nodig in het leraarmenu.",
                colour::kFlaggedMark);
    }
    if (!any) s.line("Geen: bij elke maat past de referentiewaarde bij wat de klas meet.");
}

void hardest_part(Summary& s, const ClassFigures& figures) {
    // Pointers into figures.measures, so sorting moves no figures; they stay valid because figures
    // outlives this call.
    std::vector<const MeasureFigures*> wrong;
    for (const MeasureFigures& m : figures.measures)
        if (m.wrong > 0) wrong.push_back(&m);
    // Most wrong first. The sort is stable, so measures with equal counts keep their order: counts
    // 4, 7, 7 for measures 3, 8, 12 list as 8, 12, 3.
    std::stable_sort(wrong.begin(), wrong.end(), [](auto* a, auto* b) { return a->wrong > b->wrong; });
    if (wrong.size() > kMostListedMeasures) wrong.resize(kMostListedMeasures);
    s.heading("Maten die de klas het vaakst fout meet");
    if (wrong.empty()) s.line("Geen: elke leerling heeft elke maat goed.");
    for (const MeasureFigures* m : wrong) {
        std::string direction = direction_text(m->direction);
        // An even split gets its own wording, since "meestal" needs one direction that prevails.
        std::string how = m->direction == WrongDirection::Both ? "even vaak te groot als te klein"
                                                                 : "meestal " + direction;
        s.point("Maat " + std::to_string(m->number) + ": " + of_pupils(m->wrong, figures.pupils.size()) +
                " fout, " + how + "; de mediaan wijkt " + millimetres_text(m->median_deviation) +
                " mm af van de referentiewaarde " + decimal_comma(m->reference, 2) + " mm.");
    }
}

// As many as the page holds; the program's message names them all.
void skipped_part(Summary& s, const ClassFigures& figures) {
    // Leaves before the heading, so that no empty section appears.
    if (figures.skipped.empty()) return;
    s.heading("Niet meegeteld");
    for (size_t k = 0; k < figures.skipped.size(); ++k) {
        // Tested before each file, while there is still room for the closing line. File k has not
        // been drawn yet, so it belongs to the rest: with 12 files and the limit reached at k = 7,
        // the line says 5.
        if (s.y() < kLowestPoint) {
            s.point("En nog " + std::to_string(figures.skipped.size() - k) +
                        " bestanden; het programma noemt ze alle wanneer het het overzicht maakt.",
                    colour::kWrong);
            return;
        }
        const SkippedFile& file = figures.skipped[k];
        s.point(file.file + " " + file.reason + ".", colour::kWrong);
    }
}

}  // namespace

// The title comes first because it yields the height at which the parts begin. The parts then
// follow one another on the same Summary, each starting where the previous one stopped.
void summary_page(HPDF_Doc pdf, const ClassFigures& figures, const OverviewHeading& heading) {
    PdfCanvas canvas(pdf);
    Summary s(canvas);
    // Split by position below: the first ten characters are the date, the next is dropped and the
    // rest is the time. A text shorter than 11 characters would make the second substr throw.
    std::string made = date_time_text(heading.made);
    s.y() = canvas.title("Klasoverzicht meetles",
                         "Klasmap " + heading.class_folder + ", gemaakt op " + made.substr(0, 10) + " om " +
                             made.substr(11) + ".");
    class_part(s, figures);
    reference_part(s, figures);
    hardest_part(s, figures);
    s.heading("Op de volgende bladzijden");
    s.line("De cijfers van de klas, de afwijkingen per maat en de tabellen per leerling en per maat. Alle 30 "
           "gemeten waarden van elke leerling staan in het werkblad met dezelfde naam als deze PDF (.xlsx) en in "
           "de CSV-bestanden ernaast.");
    // Kept for last because its length varies with the number of files and it is the one part that
    // checks the room left on the page.
    skipped_part(s, figures);
}

}  // namespace vm
