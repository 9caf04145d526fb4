/*
 * Interpolates between neighbours: of four values, p = 0.5 gives position 1.5, halfway between the
 * second and third.
 */
#include "overview/quantile.h"

#include <cmath>

namespace vm {

double quantile(const std::vector<double>& sorted, double p) {
    double position = static_cast<double>(sorted.size() - 1) * p;
    size_t below = static_cast<size_t>(std::floor(position));
    double fraction = position - static_cast<double>(below);
    // At p = 1 no neighbour above exists.
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

}  // namespace vm
