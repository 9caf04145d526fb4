#pragma once
// The float or double nearest to a decimal number's text ("-12.50",
// "1.5E3"), as std::from_chars reads it; 0 when the text holds none.
#include <string_view>

namespace vm {

float nearest_float(std::string_view decimal);
double nearest_double(std::string_view decimal);

}  // namespace vm
