#include "judgement/measure_arithmetic.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "services/numbers/decimal_parse.h"
#include "services/numbers/exact_decimal.h"

namespace vm {
namespace {

std::string_view leading_decimal(std::string_view typed) {
    bool point_seen = false;
    size_t end = 0;
    for (; end < typed.size(); ++end) {
        char c = typed[end];
        if (c == '.' && !point_seen) {
            point_seen = true;
        } else if (c < '0' || c > '9') {
            break;
        }
    }
    return typed.substr(0, end);
}

template <class Number>
Number nearest(std::string_view decimal) {
    if constexpr (std::is_same_v<Number, float>)
        return nearest_float(decimal);
    else
        return nearest_double(decimal);
}

}  // namespace

float measured_value_of(std::string_view typed) {
    std::string_view text = leading_decimal(typed);
    if (text.empty() || text == ".") return 0;
    // floor(v × 100 + 0.5) on the exact decimal expansion of v: rounding the
    // hundredfold value to a whole number, halves up.
    Decimal hundredths = exact_decimal(nearest<double>(text));
    hundredths.exponent += 2;
    hundredths = round_to_decimals(hundredths, 0);
    if (hundredths.is_zero()) return 0;
    std::string scaled = hundredths.digits + "e" + std::to_string(hundredths.exponent - 2);
    return nearest<float>(scaled);
}

// Why plain double arithmetic is exact here: a float is X × 2^q with
// 2^23 <= |X| < 2^24. For a = A × 2^p and b = B × 2^q with p >= q,
// a ± b = (A × 2^(p−q) ± B) × 2^q, a whole number below 2^(25 + p − q) times
// 2^q, which a double holds exactly while p − q <= 28. The courseware's values
// are 0 or lie between 0.01 (q = −30) and 2^20 (q = −4), six typed characters
// at most, and the tolerance has q = −27: every sum and difference below is
// the exact one.
double deviation(float measured, float reference) {
    return std::fabs(static_cast<double>(measured) - static_cast<double>(reference));
}

bool within_tolerance(float measured, float reference) {
    double m = measured;
    double upper = static_cast<double>(reference) + static_cast<double>(kTolerance);
    double lower = static_cast<double>(reference) - static_cast<double>(kTolerance);
    return lower < m && m < upper;
}

}  // namespace vm
