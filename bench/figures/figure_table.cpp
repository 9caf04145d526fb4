/*
 * Gathers the runs of named benchmark figures and prints a line for each, judging the median
 * against a target. The lookup by name hands out the entry whose runs the printing later reads.
 */
#include "figure_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace vm::bench {

double median(std::vector<double> values) {
    if (values.empty()) throw std::runtime_error("no values for a median");
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) throw std::runtime_error("no values for a percentile");
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: 0.5 of 5 values gives 2.5, so the third. The clamp makes a
    // fraction of 0 give the smallest value.
    auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// The first call for a name fixes its unit, target and direction; later calls return that entry
// and ignore theirs.
Figure& FigureTable::figure(const std::string& name, const std::string& unit, double target, bool at_most) {
    for (Figure& f : figures_)
        if (f.name == name) return f;
    figures_.push_back({name, unit, target, at_most, {}});
    return figures_.back();
}

void FigureTable::print() const {
    std::printf("%-68s %10s      %-14s %s\n", "figure (median of the runs)", "value", "target", "runs");
    for (const Figure& f : figures_) {
        double value = median(f.runs);
        // An upper limit must be undercut, not just reached; other targets allow 5 % either way,
        // so 200 accepts 190 to 210.
        bool meets = f.at_most ? value < f.target : std::abs(value - f.target) <= 0.05 * f.target;
        char target[32];
        std::snprintf(target, sizeof target, "%s %.3g %s", f.at_most ? "<" : "~", f.target, f.unit.c_str());
        std::printf("%-68s %10.3g %-4s %-14s %4zu  %s\n", f.name.c_str(), value, f.unit.c_str(), target, f.runs.size(),
                    meets ? "meets" : "MISSES");
    }
    std::fflush(stdout);
}

}  // namespace vm::bench
