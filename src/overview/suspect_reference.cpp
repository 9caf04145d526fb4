/*
 * Drops the values that agree with the reference, sorts the rest and moves a two-ended window over
 * them to find the largest group in mutual agreement; its median is returned if the group is large
 * enough.
 */
#include "overview/suspect_reference.h"

#include <algorithm>

#include "judgement/measure_arithmetic.h"
#include "overview/quantile.h"

namespace vm {

std::optional<Agreement> suspect_reference(const std::vector<float>& measured, float reference) {
    std::vector<float> missed;
    for (float m : measured)
        if (!within_tolerance(m, reference)) missed.push_back(m);
    std::sort(missed.begin(), missed.end());
    // The longest run of the sorted values whose first and last agree within
    // the tolerance, and so every two of them.
    size_t first = 0;
    size_t count = 0;
    for (size_t from = 0, to = 0; from < missed.size(); ++from) {
        // `to` never moves back, so one pass suffices; max() lets it catch up when `from`
        // overtakes it.
        to = std::max(to, from);
        while (to + 1 < missed.size() && within_tolerance(missed[to + 1], missed[from])) ++to;
        if (to - from + 1 > count) {
            first = from;
            count = to - from + 1;
        }
    }
    int agreeing = static_cast<int>(count);
    int pupils = static_cast<int>(measured.size());
    // Multiplied out to avoid rounding: of 24 pupils 16 suffice (48 against 48), 15 do not. An
    // empty class also stops here, before the median.
    if (agreeing < kFewestAgreeing || 3 * agreeing < 2 * pupils) return std::nullopt;
    std::vector<double> group(missed.begin() + static_cast<long>(first),
                              missed.begin() + static_cast<long>(first + count));
    return Agreement{quantile(group, 0.5), agreeing};
}

}  // namespace vm
