#pragma once
// The exact decimal expansion of a single-precision value, and decimal
// rounding on it. Every float is a finite decimal, so rounding decisions made
// here are exact and do not depend on the platform's floating-point printing.
#include <string>

namespace vm {

struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;    // value = digits × 10^exponent

    bool is_zero() const { return digits.empty(); }
    // Decimal exponent of the first digit (value in [10^e, 10^(e+1))).
    int leading_exponent() const { return exponent + static_cast<int>(digits.size()) - 1; }
};

Decimal exact_decimal(float value);
Decimal exact_decimal(double value);

// Keeps `count` significant digits, rounding half up on the next digit.
Decimal round_significant(Decimal d, int count);
// Keeps digits down to 10^-decimals, rounding half up on the next digit.
Decimal round_to_decimals(Decimal d, int decimals);

// Digits of the whole part and of `decimals` fraction digits ("" when zero).
std::string whole_digits(const Decimal& d);
std::string fraction_digits(const Decimal& d, int decimals);

}  // namespace vm
