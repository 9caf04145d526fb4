/*
 * Expands a binary floating-point value into all its decimal digits with big-integer arithmetic,
 * then rounds on those digits. The value is split into a whole mantissa and a power of two,
 * multiplied out, and normalised into a Decimal. Rounding normalises again, so the digit readers
 * can rely on there being no zeros at either end.
 */
#include "services/numbers/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vm {
namespace {

constexpr uint32_t kBase = 1000000000u;  // limbs of nine decimal digits

class BigDecimalInt {
public:
    // The do-while stores a limb even for 0, so to_string can rely on back().
    explicit BigDecimalInt(uint64_t v) {
        do {
            limbs_.push_back(static_cast<uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }
    void multiply(uint32_t factor) {
        uint64_t carry = 0;
        for (auto& limb : limbs_) {
            // A limb is below 10^9 and the factor below 2^32, so product and carry fit easily in
            // 64 bits.
            uint64_t p = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(p % kBase);
            carry = p / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    // chunk_base must equal base^chunk; it replaces that many single multiplications by one.
    void multiply_power(uint32_t base, int power, uint32_t chunk_base, int chunk) {
        for (; power >= chunk; power -= chunk) multiply(chunk_base);
        for (; power > 0; --power) multiply(base);
    }
    std::string to_string() const {
        std::string s = std::to_string(limbs_.back());
        for (size_t i = limbs_.size() - 1; i-- > 0;) {
            std::string part = std::to_string(limbs_[i]);
            // Lower limbs need their leading zeros: limbs 5 and 1 mean 1000000005, not 15.
            s += std::string(9 - part.size(), '0') + part;
        }
        return s;
    }

private:
    std::vector<uint32_t> limbs_;  // least significant first
};

Decimal normalise(bool negative, std::string digits, int exponent) {
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    digits.erase(0, first);
    size_t last = digits.find_last_not_of('0');
    // Trailing zeros move into the exponent: "1200" with exponent 0 becomes "12" with exponent 2.
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits.erase(last + 1);
    return Decimal{negative, digits, exponent};
}

// Drops all digits below 10^keep_exponent, rounding half up on the first dropped one.
Decimal round_at(Decimal d, int keep_exponent) {
    if (d.is_zero() || d.exponent >= keep_exponent) return d;
    int drop = keep_exponent - d.exponent;
    int size = static_cast<int>(d.digits.size());
    // Here the first dropped position lies above the leading digit and holds 0, so the result is
    // zero. With drop equal to size the leading digit still decides: 0.7 to whole numbers gives 1.
    if (drop > size) return Decimal{};
    // The extra "0" takes a carry out of the top digit and stops the loop over nines: 9.96 to one
    // decimal goes from "099" to "100", which is 10.
    std::string kept = "0" + d.digits.substr(0, size - drop);
    if (d.digits[size - drop] >= '5') {
        size_t i = kept.size();
        while (kept[--i] == '9') kept[i] = '0';
        ++kept[i];
    }
    return normalise(d.negative, kept, keep_exponent);
}

}  // namespace

Decimal exact_decimal(double value) {
    // Infinities and NaN have no expansion and come back as zero.
    if (value == 0 || !std::isfinite(value)) return Decimal{};
    int binary_exponent = 0;
    double fraction = std::frexp(std::fabs(value), &binary_exponent);
    // value = mantissa × 2^(binary_exponent − 53) with a 53-bit whole mantissa.
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int shift = binary_exponent - 53;
    BigDecimalInt big(mantissa);
    int exponent = 0;
    if (shift >= 0) {
        big.multiply_power(2, shift, 1u << 29, 29);
    } else {
        big.multiply_power(5, -shift, 1220703125u, 13);  // m × 2^-k = m × 5^k × 10^-k
        exponent = shift;
    }
    return normalise(value < 0, big.to_string(), exponent);
}

Decimal exact_decimal(float value) { return exact_decimal(static_cast<double>(value)); }

Decimal round_significant(Decimal d, int count) {
    if (d.is_zero()) return d;
    // 123.45 to two digits has leading exponent 2, so digits are kept down to 10^1, giving 120.
    return round_at(d, d.leading_exponent() - count + 1);
}

Decimal round_to_decimals(Decimal d, int decimals) { return round_at(d, -decimals); }

std::string whole_digits(const Decimal& d) {
    if (d.is_zero() || d.leading_exponent() < 0) return "";
    std::string s;
    for (int e = d.leading_exponent(); e >= 0; --e) {
        int index = d.leading_exponent() - e;
        s += index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    return s;
}

std::string fraction_digits(const Decimal& d, int decimals) {
    std::string s;
    for (int e = -1; e >= -decimals; --e) {
        int index = d.leading_exponent() - e;
        // The index is negative for zeros just after the point: 0.05 has leading exponent -2, so
        // its first decimal gets index -1 and prints "0".
        bool inside = !d.is_zero() && index >= 0 && index < static_cast<int>(d.digits.size());
        s += inside ? d.digits[index] : '0';
    }
    return s;
}

}  // namespace vm
