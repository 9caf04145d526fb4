#pragma once
// The data files of a class folder as the tests lay them down byte for byte,
// and the printouts a run leaves in the spool folder.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {

using Values = std::array<float, 31>;  // entries 1–30

// MEETGEGE.VES: one "###.##" line per value.
std::string reference_values_file(const Values& values);
// <name>.GEG: the full name, then one "###.##" line per measured value.
std::string pupil_results_file(const std::string& name, const Values& measured);
// One record of DATASORT.ASC in the index's layout, the figures as the index stores them.
std::string pupil_record(const std::string& name, const std::string& grade, const std::string& mean_error,
                         const std::string& largest_error, const std::string& error_count = " 0");

// The teacher menu's heading. Courseware text, verbatim.
inline const std::string kOnTheTeacherMenu = "LERAARMODULE voor verbeteren en/of veranderen gegevens.";
// From the main menu into the teacher menu: lesson 3 with the access name.
inline const std::string kToTeacherMenu =
    kStartLessonThree + "vork<enter>" + expect("goed geschreven ?") + "J" + expect(kOnTheTeacherMenu);
// The teacher menu's choices, each pressed where the menu shows it, and the
// pupil view's name entry that choice 3 leads to. Courseware text, verbatim.
inline std::string teacher_choice(const std::string& entry) {
    return expect(kOnTheTeacherMenu) + expect(entry) + entry.substr(0, 1);
}
inline const std::string kPupilNameEntry = "Typ de naam van de leerling.";
inline const std::string kEditReferenceValues =
    teacher_choice("1. Veranderen van de meetwaarden.") + expect("PAS OP ! ! ! Met deze keuze");
inline const std::string kPrintPupilList = teacher_choice("2. Alfabetische lijst van leerlingen met cijfers en gemiddelden.");
inline const std::string kViewPupil = teacher_choice("3. Bekijken leerlinggegevens.") + expect(kPupilNameEntry);
inline const std::string kErasePupils =
    teacher_choice("4. Wissen leerlinggegevens.") + expect("PAS OP MET DEZE OPTIE WIST U ALLE LEERLINGGEGEVENS");
// From the teacher menu back to the main menu, which ends the run.
inline const std::string kLeaveTeacherMenu = teacher_choice("5. Stoppen.") + kStopTheProgram;

// The file of that name in any case, as the courseware finds it.
std::optional<std::filesystem::path> any_case(const std::filesystem::path& folder, const std::string& name);

// The printer jobs of the run as the printer received them, in printing order.
std::vector<std::string> printer_jobs(const Runner& runner);

}  // namespace vm::test

namespace vm::test {

// A lesson worked out by hand: JANSEN, five wrong measures (2, 4, 10, 11,
// 30), 10.11 against 10.00 right by a hair, measure 11 0.6 mm short, grade
// 7.5, mean error 1.54 / 30, largest error 0.6.
struct KnownLesson {
    Values reference{};
    Values measured{};
    KnownLesson();
};

// From the main menu through a lesson in which the pupil typing `name`
// types the 30 values to the hundredth, up to the results menu.
std::string lesson_keys(const std::string& name, const Values& measured);

// From the main menu through the lesson, typed by the pupil JANSEN (or the
// pupil typing `name`), up to the results menu.
std::string known_lesson_keys(const std::string& name = "jansen");

// Its results printout, line for line as the printer receives it, for the
// pupil of that name (as the lesson upper-cases it).
std::string page_of_the_known_lesson(const std::string& pupil = "JANSEN");

}  // namespace vm::test
