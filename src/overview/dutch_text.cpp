/*
 * Writes numbers, dates and names as the Dutch texts of the overview show them, so that the pages,
 * tables and messages agree; the number texts all go through decimal_comma().
 */
#include "overview/dutch_text.h"

#include <cmath>
#include <cstdio>

namespace vm {

std::string decimal_comma(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    for (char& c : out)
        if (c == '.') c = ',';
    // -0.004 in two decimals would read "-0,00"; a text with only zeros loses its minus.
    if (out[0] == '-' && out.find_first_not_of("-0,") == std::string::npos) out.erase(0, 1);
    return out;
}

// 12.34 needs two decimals, 12.345 three. The margin absorbs the rounding of stored singles.
int millimetre_decimals(double value) {
    double hundredths = value * 100;
    return std::fabs(hundredths - std::round(hundredths)) < 1e-3 ? 2 : 3;
}

std::string millimetres_text(double value) { return decimal_comma(value, millimetre_decimals(value)); }

std::string grade_text(float grade) {
    return decimal_comma(grade, std::floor(grade) == grade ? 0 : 1);
}

// Rounds halves up: 6.25 gives "6,3", where printf alone would give 6.2.
std::string mean_mark_text(double mean) { return decimal_comma(std::floor(mean * 10 + 0.5) / 10, 1); }

std::string date_time_text(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y %H:%M", &local);
    return text;
}

std::string direction_text(WrongDirection direction) {
    switch (direction) {
    case WrongDirection::TooLarge: return "te groot";
    case WrongDirection::TooSmall: return "te klein";
    case WrongDirection::Both: return "beide";
    case WrongDirection::None: break;
    }
    return "";
}

std::string pupil_name_text(const std::string& name) { return name.empty() ? "(zonder naam)" : name; }

}  // namespace vm
