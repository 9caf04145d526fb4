// The marks page: one horizontal bar per pupil on a scale of 1 to 10, green
// for a pass and red below it, the pass mark dashed.
#include <algorithm>
#include <array>
#include <cmath>

#include "overview/dutch_text.h"
#include "overview/mark_summary.h"
#include "overview/overview_pages.h"
#include "overview/pdf_canvas.h"

namespace vm {
namespace {

// Thirty rows of 21 points take 630 of the 842 points of an A4 page; the title, the scale and the
// totals share the rest.
constexpr size_t kPupilsPerPage = 30;
constexpr float kRowHeight = 21;
constexpr float kNameColumn = 118;
constexpr float kLabelColumn = 112;  // the marks and the attempts after the bars
constexpr float kHighestMark = 10;
constexpr float kHistogramHeight = 210;

// The plotting area of one page. It refers to the canvas without owning it, so the canvas must
// outlive it. Call scale before bar, as what is drawn later covers what is already there.
struct MarksChart {
    PdfCanvas& canvas;
    float left, right, top;

    // Mark 0 lies at `left` and 10 at `right`. On A4 these are 166 and about 435, so a 5.5 falls
    // near 314.
    float x(float mark) const { return left + (right - left) * mark / kHighestMark; }

    void scale(float bottom) {
        for (int mark = 0; mark <= 10; ++mark) {
            float at = x(static_cast<float>(mark));
            canvas.line(at, bottom, at, top, 0.4f, colour::kGrid);
            canvas.text(at, bottom - 11, std::to_string(mark), 8.5f, Align::Centre, false, colour::kGrey);
            canvas.text(at, top + 4, std::to_string(mark), 8.5f, Align::Centre, false, colour::kGrey);
        }
        // Drawn after the grid so that the dashes lie on top of it.
        canvas.line(x(kPassingMark), bottom, x(kPassingMark), top, 0.9f, colour::kGrey, true);
        canvas.line(left, bottom, left, top, 0.8f, colour::kText);
    }

    // `y` is the middle of the row: the bar extends half its height to either side, and the texts
    // sit 3.2 points lower because they are placed by their baseline.
    void bar(float y, const PupilFigures& pupil) {
        const LessonMark& mark = pupil.mark;
        float grade = mark.counted();
        float height = kRowHeight * 0.62f;
        float base = y - height / 2;
        canvas.text(left - 8, y - 3.2f, pupil_name_text(pupil.results.name), 9.5f, Align::Right);
        canvas.rectangle(left, base, x(grade) - left, height, grade >= kPassingMark ? colour::kPass : colour::kFail);
        // `after` is the x where the row is still free; each text moves it on, so that the next
        // one does not overlap it.
        float after = x(grade);
        // True where the counted mark is the lesson's own. The test of `mark.lesson` comes first,
        // as an empty one may not be dereferenced. Where this is false the label turns red and
        // today's mark is not shown separately.
        bool lesson_counts = mark.lesson && grade == *mark.lesson;
        if (lesson_counts && mark.shows_current()) {  // today's mark, where it is another
            // A higher mark today puts its stripe beyond the bar, so the label starts after the
            // stripe; a lower one falls inside the bar and changes nothing here.
            after = std::max(after, x(mark.current));
            canvas.line(x(mark.current), base - 2.5f, x(mark.current), base + height + 2.5f, 2, colour::kFlaggedMark);
        }
        std::string label = grade_text(grade);
        canvas.text(after + 4, y - 3.2f, label, 9.5f, Align::Left, true, lesson_counts ? colour::kText : colour::kWrong);
        // Measured in bold, as it was drawn; the regular width would put the next text in the
        // wrong place.
        after += 4 + canvas.text_width(label, 9.5f, true);
        if (lesson_counts && mark.shows_current()) {
            std::string now = " (nu " + grade_text(mark.current) + ")";
            canvas.text(after, y - 3.2f, now, 9.5f, Align::Left, false, colour::kFlaggedMark);
            after += canvas.text_width(now, 9.5f);
        }
        // The attempts line up 10 points past the scale, unless a long label reaches further; then
        // they follow it at 8 points.
        if (pupil.results.attempts > 1)
            canvas.text(std::max(right + 10, after + 8), y - 3.2f, std::to_string(pupil.results.attempts) + " pogingen",
                        8, Align::Left, false, colour::kGrey);
    }
};

// How many pupils have each mark, from 1 to 10 by halves.
void histogram(PdfCanvas& canvas, const ClassFigures& figures, float top) {
    // From 1 to 10 by halves is (10 - 1) * 2 + 1 = 19 marks.
    constexpr int kHalves = 19;
    std::array<int, kHalves> counts{};
    // Twice the mark, rounded, less 2 is the slot: 1 gives 0, 5.5 gives 9 and 10 gives 18. A 7.3
    // becomes 14.6, then 15, and is counted at 7.5. The marks must lie between 1 and 10, as the
    // array has no slot for others.
    for (const PupilFigures& pupil : figures.pupils)
        counts[static_cast<size_t>(std::lround(pupil.mark.counted() * 2)) - 2] += 1;
    // At least 1, because each pupil adds one to a slot and the class is not empty; the divisions
    // by `most` below depend on it.
    int most = *std::max_element(counts.begin(), counts.end());
    canvas.text(PdfCanvas::kMargin, top, "Hoeveel leerlingen per cijfer", 12.5f, Align::Left, true, colour::kBlack);
    // The axis lies 194 points under `top` and the tallest bar is 160 high. That leaves 34 points
    // for the heading and the number above that bar, and 16 below the axis for the marks.
    float bottom = top - kHistogramHeight + 16, height = kHistogramHeight - 50;
    float left = PdfCanvas::kMargin + 20, step = (canvas.width() - 2 * PdfCanvas::kMargin - 20) / kHalves;
    for (int k = 0; k <= most; ++k) {
        float y = bottom + height * static_cast<float>(k) / static_cast<float>(most);
        // Above ten pupils in one slot just the multiples of five get a line: with 23 these are 0,
        // 5, 10, 15 and 20.
        if (most <= 10 || k % 5 == 0) {
            canvas.line(left, y, left + step * kHalves, y, 0.4f, colour::kGrid);
            canvas.text(left - 6, y - 3, std::to_string(k), 8, Align::Right, false, colour::kGrey);
        }
    }
    for (int b = 0; b < kHalves; ++b) {
        float grade = 1 + 0.5f * static_cast<float>(b);
        float x = left + step * static_cast<float>(b);
        float bar = height * static_cast<float>(counts[static_cast<size_t>(b)]) / static_cast<float>(most);
        if (bar > 0) {
            canvas.rectangle(x + step * 0.12f, bottom, step * 0.76f, bar, grade >= kPassingMark ? colour::kPass
                                                                                               : colour::kFail);
            canvas.text(x + step / 2, bottom + bar + 4, std::to_string(counts[static_cast<size_t>(b)]), 8.5f,
                        Align::Centre, true);
        }
        canvas.text(x + step / 2, bottom - 12, grade_text(grade), 8, Align::Centre, false, colour::kGrey);
    }
    canvas.line(left, bottom, left + step * kHalves, bottom, 0.8f, colour::kText);
}

}  // namespace

// Each round of the loop makes one page: 31 pupils give a page of 30 and a page of 1. The summary
// is taken first and covers the whole class, so the totals under each chart are the same.
void marks_pages(HPDF_Doc pdf, const ClassFigures& figures) {
    MarkSummary marks = mark_summary(figures);
    size_t pupils = figures.pupils.size();
    for (size_t first = 0; first < pupils; first += kPupilsPerPage) {
        PdfCanvas canvas(pdf);
        // title returns the baseline under the explanation; the 14 points taken off leave room for
        // the scale's upper numbers.
        float top = canvas.title(first == 0 ? "Cijfers van de klas" : "Cijfers van de klas (vervolg)",
                                 "Het cijfer van de laatste meetles van elke leerling, zoals de leerling het "
                                 "kreeg. Groen is voldoende, rood onvoldoende; de stippellijn is " +
                                     grade_text(kPassingMark) +
                                     ". Oranje (een streep en \"nu\"): het cijfer met de huidige maten, waar dat anders is. Een "
                                     "rood cijfer: de leerlingenlijst heeft geen of een niet kloppend cijfer en het "
                                     "cijfer met de huidige maten telt. Rechts: hoe vaak de leerling de meetles "
                                     "deed, als dat vaker was.") -
                    14;
        MarksChart chart{canvas, PdfCanvas::kMargin + kNameColumn, canvas.width() - PdfCanvas::kMargin - kLabelColumn,
                         top};
        size_t count = std::min(kPupilsPerPage, pupils - first);
        float bottom = top - kRowHeight * static_cast<float>(count);
        chart.scale(bottom);
        // The half puts `y` in the middle of a row: 10.5 points under `top` for the first, 31.5
        // for the second.
        for (size_t k = 0; k < count; ++k)
            chart.bar(top - kRowHeight * (static_cast<float>(k) + 0.5f), figures.pupils[first + k]);
        canvas.text(PdfCanvas::kMargin, bottom - 34,
                    "Gemiddeld " + mean_mark_text(marks.mean) + "    laagste " + grade_text(marks.lowest) +
                        "    hoogste " + grade_text(marks.highest) + "    voldoende " + std::to_string(marks.passing) +
                        " van " + std::to_string(pupils),
                    10.5f, Align::Left, true);
        // Pages with more pupils to come stop here; the histogram is drawn once, after the last
        // bars.
        if (first + kPupilsPerPage < pupils) continue;
        // The histogram starts 70 points under the chart, clear of the totals, and needs 210 more.
        // It fits where `bottom` is above 328; otherwise it gets a page of its own.
        if (bottom - 70 - kHistogramHeight > PdfCanvas::kMargin) {
            histogram(canvas, figures, bottom - 70);
        } else {
            PdfCanvas last(pdf);
            histogram(last, figures, last.title("Cijfers van de klas (vervolg)") - 10);
        }
    }
}

}  // namespace vm
