#pragma once
// The two ways the courseware turns single-precision numbers into text: the
// standard number form and pictures such as "##.##".
#include <string>
#include <string_view>

namespace vm {

// Standard number form with its leading blank (or "-") and no trailing blank:
// the number-to-text conversion. Printing a number adds one blank after it.
std::string number_to_text(float value);
// A number as a print statement shows it: the standard form and one blank.
std::string printed_number(float value);
// The same seven significant digits always in the fixed form, never with an
// exponent: " .03333334" for one thirtieth.
std::string number_to_fixed_text(float value);

// A number through a picture: "#" digit positions, "." the decimal point,
// every other character copied in place; "%" and the standard form when the
// number does not fit.
std::string format_picture(std::string_view picture, float value);

}  // namespace vm
