/*
 * Turns the records of a class into figures in two passes: first each pupil is judged against the
 * reference values, then each measure is summed up over the judged pupils. The second pass reads
 * the `wrong` flags set by the first, so the order matters. Measures are numbered from 1, and
 * element 0 of the arrays is not used.
 */
#include "overview/class_figures.h"

#include <algorithm>

#include "judgement/measure_arithmetic.h"
#include "judgement/statistics.h"
#include "overview/quantile.h"
#include "overview/suspect_reference.h"

namespace vm {
namespace {

PupilFigures pupil_figures(PupilResults results, const MeasureValues& reference, std::time_t reference_saved) {
    ProgramState state;
    state.reference_values = reference;
    state.measured_values = results.measured;
    run_statistics(state, kMeasureCount);
    // The mark is worked out before `results` is moved into the figures; from there on only
    // figures.results holds the measured values.
    LessonMark mark = lesson_mark(results, state.statistics, reference_saved);
    PupilFigures figures{std::move(results), state.statistics, {}, std::move(mark)};
    for (int i = 1; i <= kMeasureCount; ++i)
        figures.wrong[i] = !within_tolerance(figures.results.measured[i], reference[i]);
    return figures;
}

// 3 too large and 1 too small give TooLarge, 2 and 2 give Both; None is kept for a measure nobody
// had wrong.
WrongDirection more_common(int too_large, int too_small) {
    if (too_large == 0 && too_small == 0) return WrongDirection::None;
    if (too_large == too_small) return WrongDirection::Both;
    return too_large > too_small ? WrongDirection::TooLarge : WrongDirection::TooSmall;
}

MeasureFigures measure_figures(int number, float reference, const std::vector<PupilFigures>& pupils) {
    MeasureFigures figures;
    figures.number = number;
    figures.reference = reference;
    std::vector<float> measured;
    std::vector<double> values;
    int too_large = 0, too_small = 0;
    for (const PupilFigures& pupil : pupils) {
        float m = pupil.results.measured[number];
        measured.push_back(m);
        values.push_back(m);
        // A value within the tolerance still counts for the median and the spread, but not for the
        // direction.
        if (!pupil.wrong[number]) continue;
        figures.wrong += 1;
        (m > reference ? too_large : too_small) += 1;
    }
    figures.direction = more_common(too_large, too_small);
    // Without pupils the figures keep their zeros, and quantile() is not asked about an empty
    // list.
    if (values.empty()) return figures;
    // Only `values` is sorted, for quantile(); `measured` stays in the order of the pupils.
    std::sort(values.begin(), values.end());
    figures.median_measured = quantile(values, 0.5);
    // Shifting every value by the reference shifts the median by as much.
    figures.median_deviation = figures.median_measured - static_cast<double>(reference);
    figures.spread = quantile(values, 0.75) - quantile(values, 0.25);
    if (std::optional<Agreement> agreement = suspect_reference(measured, reference)) {
        figures.class_value = agreement->value;
        figures.agreeing = agreement->pupils;
    }
    return figures;
}

}  // namespace

ClassFigures class_figures(ClassRecords records) {
    ClassFigures figures;
    // Throws std::bad_optional_access when the reference values are absent, so callers test for
    // them first.
    figures.reference = records.reference.value();
    for (PupilResults& results : records.pupils)
        figures.pupils.push_back(pupil_figures(std::move(results), figures.reference, records.reference_saved));
    for (int i = 1; i <= kMeasureCount; ++i)
        figures.measures.push_back(measure_figures(i, figures.reference[i], figures.pupils));
    figures.skipped = std::move(records.skipped);
    return figures;
}

}  // namespace vm
