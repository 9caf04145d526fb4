// The deviations page: a strip for each of the 30 measures on one scale of
// −0.50 to +0.50 mm, 0.01 mm to a step. Every pupil is a dot at measured −
// reference, stacked where pupils agree to the hundredth; the tolerance band
// is green, the median a black stroke, a measure whose reference value looks
// wrong an orange strip with the class's value dashed.
#include <algorithm>
#include <cmath>
#include <map>

#include "judgement/measure_arithmetic.h"
#include "overview/dutch_text.h"
#include "overview/overview_pages.h"
#include "overview/pdf_canvas.h"

namespace vm {
namespace {

constexpr int kReachHundredths = 50;  // each side of 0
constexpr float kLeastLabelColumn = 100;
constexpr float kLabelGap = 6;  // between a measure's name and its reference value
constexpr float kCountColumn = 88;
constexpr float kOffScaleRoom = 26;  // beside the scale: the arrow and count of values beyond it
constexpr float kLegendHeight = 64;
constexpr float kMostRowHeight = 20;
constexpr float kDotRadius = 1.7f;
constexpr float kDotSpacing = 3.5f;
constexpr float kMedianMark = 4.5f;  // the median's triangle at the foot of a strip

struct DeviationChart {
    PdfCanvas& canvas;
    float left, right;

    // Maps -0.50 to `left`, 0 to the middle and +0.50 to `right`; +0.11 lands at 61% of the width.
    // Nothing is clamped, so callers keep values beyond the scale away from it.
    float x(double millimetres) const {
        double reach = kReachHundredths / 100.0;
        return left + static_cast<float>((millimetres + reach) / (2 * reach)) * (right - left);
    }

    // Counting in whole hundredths keeps the ticks free of adding-up errors and lets the remainder
    // choose their length: long at every 0.10, medium at the 0.05 between, short elsewhere. Ticks
    // and labels point away from the strips, up for the top axis and down for the bottom one.
    void axis(float y, bool labels_above) {
        canvas.line(left, y, right, y, 0.6f, colour::kText);
        for (int h = -kReachHundredths; h <= kReachHundredths; ++h) {
            float at = x(h / 100.0);
            float tick = h % 10 == 0 ? 4.5f : h % 5 == 0 ? 3 : 1.5f;
            canvas.line(at, y, at, labels_above ? y + tick : y - tick, 0.35f, colour::kText);
            if (h % 10 != 0) continue;
            // decimal_comma() writes a minus but no plus: -20 gives "-0,20", and 20 needs the sign
            // added to become "+0,20".
            std::string label = h == 0 ? "0" : (h > 0 ? "+" : "") + decimal_comma(h / 100.0, 2);
            canvas.text(at, labels_above ? y + 7 : y - 12, label, 7.5f, Align::Centre, false, colour::kGrey);
        }
    }

    // Later drawing covers earlier drawing, so the order runs from back to front: strip colour,
    // tolerance band, grid lines, texts, dots and last the median. A flagged measure loses both
    // its stripe and its count of wrong pupils to the orange strip and the class's value.
    void row(float bottom, float height, const MeasureFigures& m, const std::vector<PupilFigures>& pupils) {
        bool flagged = m.class_value.has_value();
        float full_width = canvas.width() - 2 * PdfCanvas::kMargin;
        if (flagged)
            canvas.rectangle(PdfCanvas::kMargin, bottom, full_width, height, colour::kFlagged);
        else if (m.number % 2 == 0)
            canvas.rectangle(PdfCanvas::kMargin, bottom, full_width, height, colour::kStripe);
        double tolerance = kTolerance;
        canvas.rectangle(x(-tolerance), bottom, x(tolerance) - x(-tolerance), height, colour::kTolerance);
        for (int h = -kReachHundredths; h <= kReachHundredths; h += 10)
            canvas.line(x(h / 100.0), bottom, x(h / 100.0), bottom + height, 0.3f, colour::kGrid);
        canvas.line(x(-tolerance), bottom, x(-tolerance), bottom + height, 0.4f, colour::kToleranceEdge);
        canvas.line(x(tolerance), bottom, x(tolerance), bottom + height, 0.4f, colour::kToleranceEdge);
        canvas.line(x(0), bottom, x(0), bottom + height, 0.5f, colour::kGrey);

        float text_y = bottom + height / 2 - 3;
        canvas.text(PdfCanvas::kMargin + 4, text_y, "Maat " + std::to_string(m.number), 9, Align::Left, true);
        // Ends short of the scale by the room that off_scale() needs for its arrow and count.
        canvas.text(left - kOffScaleRoom, text_y, decimal_comma(m.reference, 2), 8.5f, Align::Right, false,
                    colour::kGrey);
        if (flagged) {
            // A class value of 12.80 against a reference of 12.50 puts the dashed line at +0.30.
            // Beyond 0.50 there is no line, but the text on the right still gives the value.
            double found = *m.class_value - static_cast<double>(m.reference);
            if (std::fabs(found) <= kReachHundredths / 100.0)
                canvas.line(x(found), bottom + 1, x(found), bottom + height - 1, 1.1f, colour::kFlaggedMark, true);
            canvas.text(right + kOffScaleRoom, bottom + height / 2 + 0.5f, "controleren", 7.5f, Align::Left, true,
                        colour::kFlaggedMark);
            canvas.text(right + kOffScaleRoom, bottom + 2.5f, "klas " + millimetres_text(*m.class_value), 7,
                        Align::Left, false, colour::kFlaggedMark);
        } else if (m.wrong > 0) {
            canvas.text(right + kOffScaleRoom, text_y, std::to_string(m.wrong) + " fout", 8.5f, Align::Left, false,
                        colour::kWrong);
        }
        dots(bottom, height, m, pupils);
        // The median beneath the dots, where a stack of them cannot hide it.
        if (std::fabs(m.median_deviation) <= kReachHundredths / 100.0)
            canvas.pointer_up(x(m.median_deviation), bottom + 0.5f, kMedianMark, colour::kBlack);
    }

    // One column of dots for every hundredth the pupils reached, wrong ones
    // red; those beyond the scale counted beside an arrow at its edge.
    void dots(float bottom, float height, const MeasureFigures& m, const std::vector<PupilFigures>& pupils) {
        // `right` here counts the pupils who measured correctly; it is not the right edge of the
        // scale.
        struct Column {
            int right = 0, wrong = 0;
        };
        // An entry comes into being at its first pupil, so the drawing below meets no empty
        // columns.
        std::map<long, Column> columns;
        int below = 0, above = 0;
        for (const PupilFigures& pupil : pupils) {
            double d = static_cast<double>(pupil.results.measured[m.number]) - static_cast<double>(m.reference);
            // Stored singles are seldom exact decimals, so the difference is rounded to its
            // hundredth: 12.37 against 12.50 becomes -13. A deviation of 0.504 still falls on the
            // scale at 50, while 0.506 becomes 51 and is counted as beyond it.
            long hundredths = std::lround(d * 100);
            if (hundredths < -kReachHundredths) ++below;
            else if (hundredths > kReachHundredths) ++above;
            else (pupil.wrong[m.number] ? columns[hundredths].wrong : columns[hundredths].right) += 1;
        }
        for (const auto& [hundredths, column] : columns) {
            int count = column.right + column.wrong;
            // Above the median's mark, stacked from the middle of the strip.
            float room = height - kMedianMark - 2 * kDotRadius - 1.5f;
            // In a strip 20 high the room is 10.6, enough for four dots at the full spacing of
            // 3.5. Five dots close up to 2.65 and overlap a little. The max() keeps a single dot
            // from dividing by zero.
            float spacing = std::min(kDotSpacing, room / static_cast<float>(std::max(count - 1, 1)));
            float middle = bottom + kMedianMark + (height - kMedianMark) / 2;
            // Centres the stack: one dot sits on `middle`, and three at 3.5 start 3.5 below it.
            float first = middle - spacing * static_cast<float>(count - 1) / 2;
            // Correct dots lie at the bottom and wrong ones on top. A column can hold both,
            // because the judgement comes from `wrong` and not from the rounded hundredth.
            for (int k = 0; k < count; ++k)
                canvas.dot(x(hundredths / 100.0), first + spacing * static_cast<float>(k), kDotRadius,
                           k < column.right ? colour::kRight : colour::kWrong);
        }
        float middle = bottom + height / 2;
        if (below > 0) off_scale(left, middle, below, false);
        if (above > 0) off_scale(right, middle, above, true);
    }

    // Outside the scale, between it and the texts beside it.
    void off_scale(float edge, float y, int count, bool right_side) {
        // Mirrors the offsets for the left side. The count is aligned so that more digits grow
        // away from the scale.
        float outward = right_side ? 1 : -1;
        canvas.arrow_head(edge + outward * 10, y, 6, right_side, colour::kWrong);
        canvas.text(edge + outward * 12, y - 2.8f, std::to_string(count), 7.5f,
                    right_side ? Align::Left : Align::Right, true, colour::kWrong);
    }

    // The legend's first line: each mark with its text, the next one after
    // the text's own width, so that no font's widths can make them overlap.
    void legend(float y) {
        constexpr float kSize = 8.5f, kMarkRoom = 7, kItemGap = 14;
        float x0 = PdfCanvas::kMargin;
        float at = x0;
        auto item = [&](float mark_width, const std::string& text) {
            canvas.text(at + mark_width + kMarkRoom - 4, y, text, kSize);
            at += mark_width + kMarkRoom - 4 + canvas.text_width(text, kSize) + kItemGap;
        };
        canvas.dot(at + 3, y + 3, kDotRadius + 0.3f, colour::kRight);
        item(6, "goed");
        canvas.dot(at + 3, y + 3, kDotRadius + 0.3f, colour::kWrong);
        item(6, "fout");
        canvas.pointer_up(at + 3, y - 1.5f, kMedianMark, colour::kBlack);
        item(6, "mediaan");
        canvas.rectangle(at, y - 2, 16, 10, colour::kTolerance);
        item(16, "tolerantie: goed tussen -0,11 en +0,11 mm");
        canvas.arrow_head(at + 6, y + 3, 6, true, colour::kWrong);
        item(6, "buiten de schaal (aantal)");
        y -= 16;
        canvas.rectangle(x0, y - 2, 16, 10, colour::kFlagged);
        canvas.line(x0 + 8, y - 2, x0 + 8, y + 8, 1.1f, colour::kFlaggedMark, true);
        canvas.text(x0 + 21, y, "referentiewaarde controleren: de klas is het eens over een andere waarde (gestreept)",
                    8.5f);
        y -= 16;
        canvas.text(x0, y, "Links bij elke maat de referentiewaarde in mm; rechts hoeveel leerlingen de maat fout hebben.",
                    8.5f, Align::Left, false, colour::kGrey);
    }
};

}  // namespace

void deviation_page(HPDF_Doc pdf, const ClassFigures& figures) {
    PdfCanvas canvas(pdf);
    float top = canvas.title("Afwijkingen per maat",
                             "Elke stip is een leerling: de gemeten waarde min de referentiewaarde, van -0,50 tot "
                             "+0,50 mm in stappen van 0,01 mm. Leerlingen met dezelfde waarde staan boven elkaar.") -
                16;
    // The labels' column as wide as its widest name and reference value.
    float label_column = kLeastLabelColumn;
    for (const MeasureFigures& m : figures.measures)
        label_column = std::max(label_column, 4 + canvas.text_width("Maat " + std::to_string(m.number), 9, true) +
                                                  kLabelGap + canvas.text_width(decimal_comma(m.reference, 2), 8.5f) +
                                                  kOffScaleRoom);
    DeviationChart chart{canvas, PdfCanvas::kMargin + label_column, canvas.width() - PdfCanvas::kMargin - kCountColumn};
    float bottom_room = PdfCanvas::kMargin + kLegendHeight + 16;
    float height = std::min(kMostRowHeight, (top - bottom_room) / kMeasureCount);
    chart.axis(top, true);
    for (const MeasureFigures& m : figures.measures)
        chart.row(top - height * static_cast<float>(m.number), height, m, figures.pupils);
    float bottom = top - height * kMeasureCount;
    chart.axis(bottom, false);
    chart.legend(bottom - 36);
}

}  // namespace vm
