// The printer's message as the error recovery shows it: the courseware's
// text, what failed on the bottom row, and Escape, which gives the printout
// up and goes back to the menu it was chosen from, while the space bar
// still tries again.
#include <gtest/gtest.h>

#include <cstring>

#include "results/class_folder.h"
#include "support/live_run.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr const char* kNoPrinter = "Is de printer wel aangesloten of staat deze wel 'on line ?";
constexpr const char* kEscape = "Esc: deze afdruk opgeven en terug naar het menu.";

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

class PrinterMessage : public testing::Test {
protected:
    PrinterMessage() { runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference)); }

    KnownLesson lesson;
    Runner runner;
};

TEST_F(PrinterMessage, ASpoolFolderThatCannotBeMadeIsNamedAndEscapeGoesBackToTheResultsMenu) {
    runner.write_file("printer", "a file where the spool folder should be");
    LiveRun live(runner);
    live.type(known_lesson_keys() + expect(kOnTheResultsMenu) + "3");
    Snapshot fault = live.snap("fault");
    EXPECT_EQ(fault.text_at(3, 1, static_cast<int>(std::strlen(kNoPrinter))), kNoPrinter);
    EXPECT_EQ(trimmed(fault.rows[16]), kEscape);
    EXPECT_EQ(trimmed(fault.rows[24]), "Printermap " + (runner.folder() / "printer").string() + ": Is geen map");
    live.type(expect(kEscape) + "x<enter><esc>");
    Snapshot menu = live.snap("menu");
    EXPECT_EQ(menu.text_at(4, 14, 42), "menu voor bekijken van de gemeten waarden.") << "back in the results menu";

    std::filesystem::remove(runner.folder() / "printer");
    live.type(kPrintTheResults + kCloseTheLessonAndStop);
    ASSERT_EQ(live.finish().status, 0);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u) << "only the printout after the folder could be made";
    EXPECT_EQ(jobs[0], page_of_the_known_lesson());
}

// The pupil list is given up with the index it was reading closed; the
// teacher menu comes back, and a list printed afterwards is whole.
TEST_F(PrinterMessage, EscapeAtThePupilListGoesBackToTheTeacherMenuWithNothingPrinted) {
    runner.write_file("DATASORT.ASC", pupil_record("AARTS", "7.5", ".12333", " .25"));
    runner.write_file("printer", "a file where the spool folder should be");
    LiveRun live(runner);
    live.type(kToTeacherMenu + expect("2. Alfabetische lijst") + "2");
    EXPECT_EQ(trimmed(live.snap("fault").rows[16]), kEscape);
    live.type(expect(kEscape) + "<esc>");
    EXPECT_EQ(live.snap("menu").text_at(2, 5, 12), "LERAARMODULE") << "back in the teacher menu";
    std::filesystem::remove(runner.folder() / "printer");
    live.type(expect(kOnTheTeacherMenu) + "2" + kLeaveTeacherMenu);
    ASSERT_EQ(live.finish().status, 0);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n"
                           "Naam : AARTS           gem. fout : .12333 maxfout :  .25   cijfer : 7.5\r\n");
}

// From the pupil view the printout given up leads back to its sub-menu,
// under the pupil's name, as after a printout.
TEST_F(PrinterMessage, EscapeAtAPupilsResultsGoesBackToThePupilViewsMenu) {
    runner.write_file("JANSEN.geg", pupil_results_file("JANSEN", lesson.measured));
    runner.write_file("printer", "a file where the spool folder should be");
    LiveRun live(runner);
    live.type(kToTeacherMenu + "3" + expect("Typ de naam van de leerling.") + "jansen<enter>" +
              expect("3. Printen leerlinglijst.") + "3" + expect(kEscape) + "<esc>");
    Snapshot menu = live.snap("menu");
    EXPECT_EQ(menu.text_at(8, 20, 22), "Naam leerling : JANSEN");
    EXPECT_EQ(menu.text_at(14, 5, 15), "Maak uw keuze !");
    std::filesystem::remove(runner.folder() / "printer");
    live.type(expect("5. S T O P P E N.") + "5" + kLeaveTeacherMenu);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_TRUE(printer_jobs(runner).empty()) << "nothing of the printout given up comes out later";
}

}  // namespace
}  // namespace vm::test
