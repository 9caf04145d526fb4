#pragma once
// Keys that steer lesson 3 through the headless runner.
#include <string>

#include "support/shared_keys.h"

namespace vm::test {

inline std::string repeat(const std::string& keys, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += keys;
    return s;
}

// From the arrow's start (200,145) three steps right reach the VERDER box;
// twelve reach the help box, and nine back from there VERDER again.
inline const std::string kVerder = "<right><right><right> ";
inline const std::string kToHelp = repeat("<right>", 12);
inline const std::string kHelpToVerder = repeat("<left>", 9) + " ";

// Lesson 3 from the main menu up to its first introduction text.
// Courseware text, verbatim.
inline std::string lesson_for(const std::string& typed_name) {
    return kStartLessonThree + typed_name + "<enter>" +
           expect("goed geschreven ?") + "J" + expect("Het is de bedoeling dat jij een aantal");
}

// The measuring screen asks for measure `number` (1-30), in the standard number form.
// Courseware text, verbatim.
inline std::string expect_measure(int number) {
    return expect("Typ de maat in !        Maat No:  " + std::to_string(number) + " ");
}

}  // namespace vm::test
