/*
 * Takes a float's exact decimal expansion, rounds it to seven significant digits and lays those
 * digits out as text. The standard form chooses between fixed and exponent layout by the digits'
 * size and position; the picture form rounds once more and fits the result into the field that
 * parse_field finds.
 */
#include "services/numbers/number_format.h"

#include <cstdlib>

#include "services/numbers/exact_decimal.h"

namespace vm {
namespace {

constexpr int kSignificantDigits = 7;

// Needs a nonzero value, since it reads the first digit; 15 × 10^9 becomes "1.5E+10".
std::string exponent_form(const Decimal& d) {
    int exp10 = d.leading_exponent();
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    s += exp10 < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exp10));
    if (e.size() < 2) e = "0" + e;
    return s + e;
}

std::string fixed_form(const Decimal& d) {
    int n = static_cast<int>(d.digits.size());
    int e = d.exponent;
    if (e >= 0) return d.digits + std::string(e, '0');
    // No digit stands before the point, and no "0" is put there: 5 × 10^-2 gives ".05".
    if (n + e <= 0) return "." + std::string(-(n + e), '0') + d.digits;
    return d.digits.substr(0, n + e) + "." + d.digits.substr(n + e);
}

struct PictureField {
    size_t begin = std::string_view::npos;
    size_t end = 0;  // one past the last character of the field
    int whole = 0;   // digit positions before the point
    int decimals = 0;
    bool has_point = false;
};

PictureField parse_field(std::string_view picture) {
    PictureField f;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        // A point starts a field only when "#" follows, so a full stop in the surrounding text is
        // copied as text.
        bool point_opens = c == '.' && i + 1 < picture.size() && picture[i + 1] == '#';
        bool in_field = f.begin != std::string_view::npos;
        if (!in_field && c != '#' && !point_opens) continue;
        // A second point ends the field, and whatever follows, even another "#", belongs to the
        // suffix.
        if (in_field && (c != '#' && (c != '.' || f.has_point))) break;
        if (!in_field) f.begin = i;
        if (c == '.') {
            f.has_point = true;
        } else if (f.has_point) {
            ++f.decimals;
        } else {
            ++f.whole;
        }
        f.end = i + 1;
    }
    return f;
}

std::string sign_and_digits(float value, bool exponent_allowed) {
    Decimal d = round_significant(exact_decimal(value), kSignificantDigits);
    if (d.is_zero()) return " 0";
    int n = static_cast<int>(d.digits.size());
    // 1234567 stays fixed, while 10000000 (digit 1, exponent 7) gives 1 + 7 = 8 and becomes
    // "1E+07". One thirtieth has exponent -8 after rounding, so it becomes "3.333334E-02".
    bool exponent = exponent_allowed && (std::abs(d.exponent) > 7 || n + d.exponent > 7);
    return (d.negative ? "-" : " ") + (exponent ? exponent_form(d) : fixed_form(d));
}

}  // namespace

std::string number_to_text(float value) { return sign_and_digits(value, true); }

std::string number_to_fixed_text(float value) { return sign_and_digits(value, false); }

std::string printed_number(float value) { return number_to_text(value) + " "; }

std::string format_picture(std::string_view picture, float value) {
    PictureField f = parse_field(picture);
    if (f.begin == std::string_view::npos) return std::string(picture);
    std::string prefix(picture.substr(0, f.begin));
    std::string suffix(picture.substr(f.end));

    // The value is first taken to its seven significant digits, as everywhere
    // else it is shown, and then rounded to the picture's decimals.
    Decimal d = round_significant(exact_decimal(value), kSignificantDigits);
    d = round_to_decimals(d, f.decimals);
    std::string whole = whole_digits(d);
    bool negative = d.negative && !d.is_zero();
    // The sign uses up a digit position: -0.5 gives "-0.5" through "##.#" but "-.5" through "#.#".
    int room_for_zero = f.whole - static_cast<int>(negative);
    if (whole.empty() && room_for_zero > 0) whole = "0";
    if (negative) whole = "-" + whole;
    // 123 through "##" gives "% 123"; the standard form keeps its leading blank, and the field's
    // width is given up.
    if (static_cast<int>(whole.size()) > f.whole) return prefix + "%" + number_to_text(value) + suffix;

    std::string field = std::string(f.whole - whole.size(), ' ') + whole;
    if (f.has_point) field += "." + fraction_digits(d, f.decimals);
    return prefix + field + suffix;
}

}  // namespace vm
