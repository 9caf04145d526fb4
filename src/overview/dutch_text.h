#pragma once
// Figures as a Dutch teacher reads them: a comma as the decimal sign, dates
// day first, the direction of a wrong measure in words.
#include <ctime>
#include <string>

#include "overview/class_figures.h"

namespace vm {

// "12,50", "-0,051"; never "-0,00".
std::string decimal_comma(double value, int decimals);
// Millimetres to the hundredth, or to the thousandth where the hundredth
// would round (a median halfway between two hundredths).
int millimetre_decimals(double value);
std::string millimetres_text(double value);
// A mark, whole or to the half: "10", "7,5".
std::string grade_text(float grade);
// The class's mean mark to a tenth, a half rounded up as a teacher rounds
// it: a mean of whole and half marks is often a tie (9.25 is "9,3").
std::string mean_mark_text(double mean);
// "24-12-2026 10:15" in local time.
std::string date_time_text(std::time_t time);
// "te groot", "te klein", "beide", or nothing.
std::string direction_text(WrongDirection direction);
// A pupil's name for the teacher: "(zonder naam)" for an empty one.
std::string pupil_name_text(const std::string& name);

}  // namespace vm
