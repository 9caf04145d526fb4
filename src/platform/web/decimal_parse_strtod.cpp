// The nearest float or double for the web build, whose C++ library reads
// no floating-point numbers with std::from_chars: the C library's strtof
// and strtod round as correctly, and the page's C library keeps the "C"
// locale's decimal point.
#include <cstdlib>
#include <string>

#include "services/numbers/decimal_parse.h"

namespace vm {

float nearest_float(std::string_view decimal) { return std::strtof(std::string(decimal).c_str(), nullptr); }
double nearest_double(std::string_view decimal) { return std::strtod(std::string(decimal).c_str(), nullptr); }

}  // namespace vm
