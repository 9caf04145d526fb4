/*
 * Fits a number's text into a fixed width by cutting its end and, where needed, its first
 * character.
 */
#include "services/numbers/field_text.h"

#include "services/numbers/number_format.h"

namespace vm {

std::string field_text(float value, int width) {
    std::string text = number_to_text(value);
    if (text.find("E-") != std::string::npos) text = number_to_fixed_text(value);
    // In width 3, 12.34 gives " 12.34", is cut to " 12." and ends as "12.".
    text = text.substr(0, static_cast<size_t>(width) + 1);
    return text.size() <= static_cast<size_t>(width) ? text : text.substr(1);
}

std::string padded_field_text(float value, int width) {
    std::string text = field_text(value, width);
    text.resize(static_cast<size_t>(width), ' ');
    return text;
}

}  // namespace vm
