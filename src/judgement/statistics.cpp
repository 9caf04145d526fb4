/*
 * Judges measures 1 to n in one pass, leaving mean error, largest error, error count and grade in
 * the program state.
 */
#include "judgement/statistics.h"

#include <algorithm>

#include "judgement/measure_arithmetic.h"

namespace vm {

void run_statistics(ProgramState& state, int n) {
    MeasureStatistics& s = state.statistics;
    float sum = 0;
    s.largest_error = 0;
    s.error_count = 0;
    for (int i = 1; i <= n; ++i) {
        float reference = state.reference_values[i];
        float measured = state.measured_values[i];
        double d = deviation(measured, reference);
        // The sum is rounded to single precision after every measure.
        sum = static_cast<float>(sum + d);
        if (d > s.largest_error) {
            s.largest_error = static_cast<float>(d);
            s.largest_error_measure = static_cast<float>(i);
        }
        if (!within_tolerance(measured, reference)) s.error_count += 1;
    }
    s.mean_error = sum / static_cast<float>(n);
    // Each error costs half a point: 3 errors give 8.5, and from 18 on the grade stays at 1.
    s.grade = std::max(1.0f, 10 - s.error_count / 2);
}

}  // namespace vm
