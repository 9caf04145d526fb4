#pragma once
// Keys that many whole-program tests press, each with the screen it is
// pressed on (the runner's <expect TEXT>), so that keys meeting another
// screen end the run there and fail the test, instead of going on elsewhere.
#include <string>

namespace vm::test {

// The screen shows `text` here; <expect-not TEXT> with `shown` false.
inline std::string expect(const std::string& text, bool shown = true) {
    return (shown ? "<expect " : "<expect-not ") + text + ">";
}

// The teacher code of the shipped settings.
inline const std::string kShippedTeacherCode = "kolba";
// The code typed where it is asked for.
inline const std::string kTypeTheTeacherCode = expect("Type het wachtwoord.") + kShippedTeacherCode + "<enter>";

// Courseware text, verbatim: the menus' texts the keys below are pressed on.
inline const std::string kOnTheMainMenu = "Maak Uw keuze !";
inline const std::string kOnTheResultsMenu = "menu voor bekijken van de gemeten waarden.";
inline const std::string kResultsMenuStop = "4. Stoppen. (Vraag leraar om de les af te sluiten).";
inline const std::string kMainMenuStop = "4. Stoppen en terug naar dos.";
// The main menu's lessons, and the first screen each leads to.
inline const std::string kLessonOneChoice = "1. Benamingen van de velmorante.";
inline const std::string kLessonOneFirstScreen = "Hierboven is een velmorante getekend. Je moet van";
inline const std::string kLessonTwoChoice = "2. Leren aflezen van 1/10 mm. nonius.";
inline const std::string kLessonTwoFirstScreen = "Van de bovenstaande velmorante heb je een aantal";
inline const std::string kLessonThreeChoice = "3. Meetles. 30 Maten meten van een werkstuk met de velmorante.";
inline const std::string kLessonThreeFirstScreen = "Wat is jouw achternaam ?";

// From the main menu: the key of `choice`, which leads to `first_screen`.
inline std::string choose(const std::string& key, const std::string& choice, const std::string& first_screen) {
    return expect(kOnTheMainMenu) + expect(choice) + key + expect(first_screen);
}
// From the main menu into a lesson, at its first screen.
inline const std::string kStartLessonOne = choose("1", kLessonOneChoice, kLessonOneFirstScreen);
inline const std::string kStartLessonTwo = choose("2", kLessonTwoChoice, kLessonTwoFirstScreen);
inline const std::string kStartLessonThree = choose("3", kLessonThreeChoice, kLessonThreeFirstScreen);

// From the results menu: its stop key and the teacher's code, which close the
// lesson and lead back to the main menu.
inline const std::string kCloseTheLesson = expect(kResultsMenuStop) + "4" + kTypeTheTeacherCode + expect(kOnTheMainMenu);
// From the main menu: its stop key, which ends the program.
inline const std::string kStopTheProgram = expect(kMainMenuStop) + "4";
inline const std::string kCloseTheLessonAndStop = kCloseTheLesson + kStopTheProgram;
// From the printing's screen: the space back to the results menu.
inline const std::string kBackFromPrinting = expect("Spatie = terug naar menu.") + " " + expect(kOnTheResultsMenu);
// From the results menu: the results printed, and back.
inline const std::string kPrintTheResults = expect("3. Printen van de gemeten waarden + cijfer.") + "3" + kBackFromPrinting;

}  // namespace vm::test
