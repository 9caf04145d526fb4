/*
 * Finds the longest plain decimal at the start of the text and hands just that slice to
 * nearest_float.
 */
#include "services/numbers/number_value.h"

#include "services/numbers/decimal_parse.h"

namespace vm {
namespace {

size_t skip_digits(std::string_view text, size_t i) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i;
}

}  // namespace

float number_value(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return 0;
    size_t digits = begin + (text[begin] == '-' ? 1 : 0);
    size_t end = skip_digits(text, digits);
    if (end < text.size() && text[end] == '.') end = skip_digits(text, end + 1);
    // Catches slices without a digit, such as "-" or "-.".
    if (text.substr(digits, end - digits).find_first_not_of('.') == std::string_view::npos) return 0;
    // Exponents are left outside the slice, so "1.5E3" reads as 1.5.
    return nearest_float(text.substr(begin, end - begin));
}

}  // namespace vm
