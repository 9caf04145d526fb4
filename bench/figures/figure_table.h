#pragma once
// The figures of a benchmark run, each the median of its runs, printed
// beside its target.
#include <string>
#include <vector>

namespace vm::bench {

struct Figure {
    std::string name;
    std::string unit;
    double target = 0;
    bool at_most = true;  // the target is an upper bound (else a value to be near, within 5 %)
    std::vector<double> runs;
};

double median(std::vector<double> values);
// The value at or below which `fraction` of the values lie (nearest rank).
double percentile(std::vector<double> values, double fraction);

class FigureTable {
public:
    // The figure of that name, made the first time.
    Figure& figure(const std::string& name, const std::string& unit, double target, bool at_most = true);
    void print() const;

private:
    std::vector<Figure> figures_;
};

}  // namespace vm::bench
