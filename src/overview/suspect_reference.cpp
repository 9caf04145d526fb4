#include "overview/suspect_reference.h"

#include <algorithm>

#include "judgement/measure_arithmetic.h"
#include "overview/quantile.h"

namespace vm {
namespace {

std::vector<double> within_tolerance_of(const std::vector<float>& measured, float centre) {
    std::vector<double> group;
    for (float m : measured)
        if (within_tolerance(m, centre)) group.push_back(m);
    return group;
}

}  // namespace

std::optional<Agreement> suspect_reference(const std::vector<float>& measured, float reference) {
    std::vector<double> largest;
    for (float centre : measured) {
        std::vector<double> group = within_tolerance_of(measured, centre);
        if (group.size() > largest.size()) largest = std::move(group);
    }
    int agreeing = static_cast<int>(largest.size());
    int pupils = static_cast<int>(measured.size());
    if (agreeing < kFewestAgreeing || 3 * agreeing < 2 * pupils) return std::nullopt;
    for (double m : largest)
        if (within_tolerance(static_cast<float>(m), reference)) return std::nullopt;
    std::sort(largest.begin(), largest.end());
    return Agreement{quantile(largest, 0.5), agreeing};
}

}  // namespace vm
