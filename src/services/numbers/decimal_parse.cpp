/*
 * Both precisions share one template over std::from_chars, which ignores the locale.
 */
#include "services/numbers/decimal_parse.h"

#include <charconv>

namespace vm {
namespace {

template <class Number>
Number nearest(std::string_view decimal) {
    // from_chars leaves this 0 untouched when parsing fails or the number is out of range.
    Number value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return value;
}

}  // namespace

float nearest_float(std::string_view decimal) { return nearest<float>(decimal); }
double nearest_double(std::string_view decimal) { return nearest<double>(decimal); }

}  // namespace vm
