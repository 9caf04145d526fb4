#pragma once
// Quantiles of a sample by linear interpolation between its order
// statistics (as a spreadsheet's QUARTILE.INC and MEDIAN): the p-quantile of
// n sorted values lies at position (n − 1) × p.
#include <vector>

namespace vm {

// `sorted` in ascending order and not empty; 0 <= p <= 1.
double quantile(const std::vector<double>& sorted, double p);

}  // namespace vm
