#pragma once
// Keys that take lesson 1 through its screens in the headless runner, each
// expecting the screen it leads to.
#include <string>

#include "support/shared_keys.h"

namespace vm::test {

// Courseware text, verbatim: a line of each of lesson 1's screens.
inline const std::string kIntroScreenTwo = "kun je nu elk onderdeel apart bekijken.";
inline const std::string kFirstTourStep = "V A S T E - B E K.";
inline const std::string kLastTourStep = "N O N I U S.";
inline const std::string kQuizIntroduction = "Je hebt nu de belangrijkste onderdelen gezien.";
inline const std::string kQuestion = "Wijs de naam van het getekende onderdeel aan !";
inline const std::string kFeedback = "Probeer de volgende. Succes.";
inline const std::string kFinalFeedback = "In deze les heb je totaal :";

// Both introduction screens and the six tour steps, each closed at once, up
// to the quiz's introduction and its pointer practice.
inline const std::string kIntroAndTour = expect(kLessonOneFirstScreen) + " " + expect(kIntroScreenTwo) + " " +
                                         expect(kFirstTourStep) + "     " + expect(kLastTourStep) + " " +
                                         expect(kQuizIntroduction);

}  // namespace vm::test
