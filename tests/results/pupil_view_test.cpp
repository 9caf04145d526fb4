// The teacher looks at a saved pupil's results: the list, the printout and
// the graph, judged against the reference values in memory.
#include <gtest/gtest.h>

#include "results/class_folder.h"
#include "support/screen_checks.h"

namespace vm::test {
namespace {

// Text attribute bytes: the low four bits give the colour of the letter and 0x80 makes it blink,
// so kWrong is 0x80 + 5.
constexpr int kRight = 0x0E;  // yellow
constexpr int kWrong = 0x85;  // blinking magenta
constexpr int kFrame = 0x0C;
constexpr int kReference = 0x03;

// Courseware text, verbatim: the pupil view menu's stop.
const std::string kLeavePupilView = expect("5. S T O P P E N.") + "5" + expect(kOnTheTeacherMenu);

// From the main menu into the pupil view of the pupil `typed`, shown as `shown`.
std::string pupil_view_of(const std::string& typed, const std::string& shown) {
    // The name is typed in small letters and comes back in capitals, hence the two parameters.
    // Waiting for the name and the first choice keeps the next keys out of the name prompt.
    return kToTeacherMenu + kViewPupil + typed + "<enter>" + expect("Naam : " + shown) +
           expect("1. Bekijken grafiek van de leerling.");
}

class PupilView : public testing::Test {
protected:
    // Runs again for each test, once the members below are built, so both files are in place
    // before a test starts the program.
    PupilView() {
        runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
        runner.write_file("JANSEN.geg", pupil_results_file("JANSEN", lesson.measured));
    }
    // Into the pupil view of JANSEN, `keys` there, then out of the teacher module.
    void view(const std::string& keys) {
        // The keys must end outside the teacher module or the run does not finish as planned.
        // ASSERT_EQ needs a void function and, on failure, leaves only this one: the calling test
        // still goes on to its own checks.
        RunResult r = runner.run(pupil_view_of("jansen", "JANSEN") + keys + kLeavePupilView + kLeaveTeacherMenu);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }

    KnownLesson lesson;
    Runner runner;
};

TEST_F(PupilView, ListsEveryMeasureWithItsReferenceValueAndWrongOnesBlinking) {
    // The space after the snapshot closes the list; without it the stop in kLeavePupilView would
    // be typed into the list instead of the menu.
    view("2<snap list> ");
    Snapshot s = runner.snapshot("list");
    EXPECT_EQ(s.text_at(1, 1, 74), " Resultaten meetles maat 1 / 30.      De blauwe maten de werkelijke maten.");
    EXPECT_EQ(s.attribute(1, 32), 0x0C);
    // Column 32 is the full stop after 30 and column 33 the first blank behind it, so the colour
    // changes before the second half of the legend begins.
    EXPECT_EQ(s.attribute(1, 33), 0x03);
    EXPECT_EQ(s.text_at(3, 1, 69), " De gele maten de gemeten waarden.    De paarse maten de foute maten.");
    EXPECT_EQ(s.attribute(3, 34), 0x0E);
    EXPECT_EQ(s.attribute(3, 39), kWrong);
    EXPECT_EQ(s.text_at(4, 1, 80), std::string(80, ' '));
    // The line character takes several bytes in UTF-8, so std::string(80, c) cannot build this
    // row; text_at counts screen cells, not bytes.
    std::string rule;
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(s.text_at(5, 1, 80), rule);
    EXPECT_EQ(s.text_at(16, 1, 80), rule);
    // Measured value first, reference second: measure 11 was measured as 8.00 where 8.60 is right.
    EXPECT_EQ(s.text_at(6, 1, 80),
              "│  Maat : 1  12.50  12.50 │  Maat :11   8.00   8.60 │  Maat :21  40.25  40.25 │ ");
    EXPECT_EQ(s.text_at(8, 1, 80),
              "│  Maat : 3  10.11  10.00 │  Maat :13  23.00  23.00 │  Maat :23  33.00  33.00 │ ");
    EXPECT_EQ(s.text_at(15, 1, 80),
              "│  Maat :10  25.12  25.00 │  Maat :20  30.00  30.00 │  Maat :30 100.30 100.00 │ ");
    // The three cells of a row start at columns 2, 28 and 54; measure r + 10k in row 5 + r.
    struct Cell {
        int measure;
        int value_attribute;
    };
    // Measures 3 and 10 lie close around the limit: 10.11 for 10.00 is right, 25.12 for 25.00 is
    // wrong. Measures 10 and 30 also stand at the foot of their columns, 11 and 21 at the top.
    for (const Cell& c : {Cell{1, kRight}, Cell{2, kWrong}, Cell{3, kRight}, Cell{5, kRight}, Cell{11, kWrong},
                          Cell{4, kWrong}, Cell{10, kWrong}, Cell{21, kRight}, Cell{30, kWrong}}) {
        // Taking 1 off first keeps the tens in their own column: measure 10 gives row 5 + 9 + 1 =
        // 15 and first column 2, measure 21 gives row 6 and first column 54.
        int row = 5 + (c.measure - 1) % 10 + 1;
        int first = 2 + 26 * ((c.measure - 1) / 10);
        // A cell is 26 wide: ten columns of label, seven of measured value, eight of reference
        // value and the closing bar. Only the seven in the middle depend on right or wrong.
        for (int column = first; column < first + 10; ++column) EXPECT_EQ(s.attribute(row, column), kFrame);
        for (int column = first + 10; column < first + 17; ++column)
            EXPECT_EQ(s.attribute(row, column), c.value_attribute) << "measure " << c.measure;
        for (int column = first + 17; column < first + 25; ++column) EXPECT_EQ(s.attribute(row, column), kReference);
        EXPECT_EQ(s.attribute(row, first + 25), kFrame);
    }
    EXPECT_EQ(s.text_at(18, 1, 40), " Gemiddelde afwijking :  0.051 mm.      ");
    // This is measure 11, 8.00 for 8.60: the size of the fault counts, not its sign.
    EXPECT_EQ(s.text_at(20, 1, 40), " Grootste fout        :  0.60 MM.       ");
    EXPECT_EQ(s.text_at(22, 1, 52), " Spatie = retour menu.                 Naam : JANSEN");
    EXPECT_EQ(s.attribute(22, 2), kFrame);
    EXPECT_EQ(s.attribute(22, 40), 0x0E);
}

TEST_F(PupilView, PrintsThePageAsOneJobWithANoticeOnTheScreen) {
    // Enter and a are typed while the notice stands, to see that they send no second page; the
    // space then goes back to the menu.
    view("3<snap printing><enter>a <snap back>");
    Snapshot printing = runner.snapshot("printing");
    EXPECT_EQ(printing.text_at(10, 10, 14), "P R I N T E N.");
    EXPECT_EQ(printing.text_at(20, 25, 25), "Spatie = terug naar menu.");
    EXPECT_EQ(printing.attribute(10, 10), 0x0A) << "in the pupil view's colour";
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], page_of_the_known_lesson());
    Snapshot back = runner.snapshot("back");
    EXPECT_EQ(back.text_at(8, 20, 22), "Naam leerling : JANSEN");
    EXPECT_EQ(back.text_at(14, 5, 15), "Maak uw keuze !");
    EXPECT_EQ(back.text_at(24, 2, 17), "5. S T O P P E N.");
}

TEST_F(PupilView, FindsAPupilByTheFullNameWhenTheFirstEightLettersAgree) {
    // Both names shorten to VANDERHE, so the second file carries a digit in its name and only the
    // full name inside tells them apart.
    Values other = lesson.reference;
    runner.write_file("VANDERHE.geg", pupil_results_file("VANDERHEIDE", other));
    // Changed after the first file is written, so that one keeps 12.50 for measure 1. The 99.00 in
    // the list can then only come from the second file.
    other[1] = 99;
    runner.write_file("VANDERH1.geg", pupil_results_file("VANDERHEIJDEN", other));
    RunResult r = runner.run(pupil_view_of("vanderheijden", "VANDERHEIJDEN") + "2<snap list> " + kLeavePupilView +
                             kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot s = runner.snapshot("list");
    EXPECT_EQ(s.text_at(22, 40, 20), "Naam : VANDERHEIJDEN");
    EXPECT_EQ(s.text_at(6, 1, 26), "│  Maat : 1  99.00  12.50 ");
}

// The recovery reports the missing file and, without a key, the teacher
// menu is built again.
TEST_F(PupilView, ANameWithoutResultsFileLeadsBackToTheTeacherMenu) {
    // No key stands between the enter and the wait for the teacher menu: a recovery that asked for
    // one would leave the run waiting here.
    RunResult r = runner.run(kToTeacherMenu + kViewPupil + "pietersen<enter>" + expect(kOnTheTeacherMenu) +
                             "<snap menu>" + kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot menu = runner.snapshot("menu");
    EXPECT_EQ(menu.text_at(2, 5, 55), "LERAARMODULE voor verbeteren en/of veranderen gegevens.");
    // Row 3 is where the recovery puts its message, so a blank row means that the screen was
    // cleared before the menu was drawn.
    EXPECT_EQ(menu.text_at(3, 1, 80), std::string(80, ' ')) << "the message is gone";
}

TEST_F(PupilView, StoppenInLowerCaseReturnsToTheTeacherMenuWithABeep) {
    RunResult r = runner.run(kToTeacherMenu + kViewPupil + "<snap name>stoppen<enter>" +
                             expect(kOnTheTeacherMenu) + "<snap menu>" + kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot name = runner.snapshot("name");
    EXPECT_EQ(name.text_at(3, 5, 29), "Bekijken gegevens leerlingen.");
    EXPECT_EQ(name.text_at(8, 2, 68), "Typ de naam van de leerling.                  STOPPEN = retour menu.");
    EXPECT_EQ(name.text_at(10, 3, 6), "Naam :");
    EXPECT_EQ(name.attribute(10, 3), 0x0A);
    Snapshot menu = runner.snapshot("menu");
    EXPECT_EQ(menu.text_at(4, 5, 17), "Wat wilt u doen ?");
    // The count runs from the start of the program, so the way to this menu gave no other beep.
    EXPECT_EQ(beeps(menu), 1);
}

}  // namespace
}  // namespace vm::test
