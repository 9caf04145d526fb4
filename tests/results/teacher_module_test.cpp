// The teacher module as a teacher meets it: the menu, the reference-value
// editor, the pupil list printout and erase-all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "results/class_folder.h"
#include "support/screen_checks.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

// Binary mode leaves the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string, since the iterator is then at its end from the start.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own runner, whose class folder starts with the known lesson's reference
// values. `lesson` is also the source of the expected values, so a test that edits the file copies
// `lesson.reference` and changes the copy.
class TeacherModule : public testing::Test {
protected:
    TeacherModule() { runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference)); }
    // `keys` starts on the teacher menu and has to end there too, because the keys that leave that
    // menu are typed right after it. The ASSERT ends this helper but not the test that called it:
    // after a failed run the test's own checks still follow.
    void run_in_teacher_menu(const std::string& keys) {
        RunResult r = runner.run(std::string(kToTeacherMenu) + keys + kLeaveTeacherMenu);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    // Looks the name up in any mix of upper and lower case, so a test need not know which spelling
    // the program wrote. A missing file reads as "", just like an empty one; use exists() where
    // that difference matters.
    std::string file(const std::string& name) const {
        std::optional<std::filesystem::path> path = any_case(runner.folder(), name);
        return path ? read_file(*path) : "";
    }
    bool exists(const std::string& name) const { return any_case(runner.folder(), name).has_value(); }

    KnownLesson lesson;
    Runner runner;
};

TEST_F(TeacherModule, TheMenuIgnoresOtherKeysSilentlyAndChoiceFiveRestartsWithABeep) {
    // The keys between the two snapshots leave out 1 to 5, the menu's own choices.
    RunResult r = runner.run(kToTeacherMenu + "<snap menu>06789aZ <enter><up>" + expect(kOnTheTeacherMenu) + "<snap still>" +
                             teacher_choice("5. Stoppen.") + expect(kOnTheMainMenu) + "<snap main>" + kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot menu = runner.snapshot("menu");
    expect_lines(menu, {{2, 5, "LERAARMODULE voor verbeteren en/of veranderen gegevens.", 0x0F},
                        {4, 5, "Wat wilt u doen ?", 0x0F},
                        {8, 2, "1. Veranderen van de meetwaarden.", 0x0E},
                        {10, 2, "2. Alfabetische lijst van leerlingen met cijfers en gemiddelden.", 0x0E},
                        {12, 2, "3. Bekijken leerlinggegevens.", 0x0E},
                        {14, 2, "4. Wissen leerlinggegevens.", 0x0E},
                        {16, 2, "5. Stoppen.", 0x0E},
                        {20, 8, "Typ het gewenste nummer.", 0x0E}});
    Snapshot still = runner.snapshot("still");
    EXPECT_EQ(still.rows, menu.rows);
    // beeps() counts from the start of the run, so 0 here also covers the way into the menu, and
    // the 1 below can only come from choice 5.
    EXPECT_EQ(beeps(still), 0);
    Snapshot main = runner.snapshot("main");
    EXPECT_EQ(main.text_at(2, 10, 27), "Disk No:1    DE VELMORANTE.") << "back at the main menu after the restart";
    EXPECT_EQ(beeps(main), 1);
}

// Measure 1: seven digits keep six, then "n" to type again; measure 2: "," and
// letters do nothing; measure 3: Enter alone keeps 10.00; measure 7 keeps the
// precision typed (10.125, written 10.13); the rest keep their values.
TEST_F(TeacherModule, TheEditorChangesValuesAndWritesTheReferenceValuesFile) {
    // The first J accepts the warning; after that each of the thirty measures needs its Enter and
    // J. In "10.1/5" the slash is not dropped as the comma in "2,1a.5" is: that would give 10.15,
    // but the file gets 10.10, the number up to the slash.
    std::string keys = kEditReferenceValues + "<snap warning>J<snap first>1234567<enter><snap question>n10.1/5<enter>J"
                       "2,1a.5<enter>J<enter><snap kept>J<enter>J<enter>J<enter>J10.125<enter>J";
    // Measures 1 to 7 are answered above; a wrong count here would send the keys after it to the
    // wrong screen.
    for (int i = 8; i <= 30; ++i) keys += "<enter>J";
    run_in_teacher_menu(keys);
    Snapshot warning = runner.snapshot("warning");
    EXPECT_EQ(warning.text_at(2, 10, 60), "PAS OP ! ! ! Met deze keuze kunt u de antwoorden veranderen.");
    EXPECT_EQ(warning.text_at(5, 10, 42), "Weet U zeker dat u doorgaat ? ! ?  <J=JA>.");
    EXPECT_EQ(beeps(warning), 2);
    Snapshot first = runner.snapshot("first");
    EXPECT_EQ(first.text_at(4, 5, 44), "U kunt voor de door u gemeten maat invoeren.");
    EXPECT_EQ(first.text_at(12, 5, 31), "Gebruik voor de komma een PUNT.");
    EXPECT_EQ(first.text_at(18, 1, 36), "Maat :  1  Was :  12.50     Wordt : ");
    Snapshot question = runner.snapshot("question");
    EXPECT_EQ(question.text_at(18, 38, 8), "        ") << "the typed value is erased";
    // 1234567 was typed, and the question shows the six digits that were kept.
    EXPECT_EQ(question.text_at(20, 5, 40), "Is : 123456 mm. juist ? <J anders over>.");
    Snapshot kept = runner.snapshot("kept");
    EXPECT_EQ(kept.text_at(18, 1, 35), "Maat :  3  Was :  10.00     Wordt :");
    // A kept value is shown as a number, " 10" with a leading blank and no decimals, unlike the
    // 10.00 of the "Was" column.
    EXPECT_EQ(kept.text_at(20, 5, 37), "Is :  10 mm. juist ? <J anders over>.");
    Values expected = lesson.reference;
    expected[1] = 10.1f;
    expected[2] = 21.5f;
    // 10.125 is exact in binary, so it is a true tie at two decimals, and the program's file has
    // it rounded up. The rounded value is stated here so that the expectation does not hang on how
    // the helper rounds a tie.
    expected[7] = 10.13f;
    EXPECT_EQ(file("MEETGEGE.VES"), reference_values_file(expected));
    // Each line is 8 bytes, six for the number and two for CR LF, so 24 bytes are measures 1 to 3.
    // Spelling them out checks the layout without the helper that builds the other expectation.
    EXPECT_EQ(file("MEETGEGE.VES").substr(0, 24), " 10.10\r\n 21.50\r\n 10.00\r\n");
}

TEST_F(TeacherModule, AnyKeyButJAtTheEditorsWarningLeavesTheFileAlone) {
    run_in_teacher_menu(kEditReferenceValues + "N" + expect(kOnTheTeacherMenu) + "<snap menu>");
    EXPECT_EQ(runner.snapshot("menu").text_at(4, 5, 17), "Wat wilt u doen ?");
    EXPECT_EQ(file("MEETGEGE.VES"), reference_values_file(lesson.reference));
}

// The pupil view judges a saved pupil against the values just typed: measure
// 11 (8.00 against 8.60) becomes right, one error less.
TEST_F(TeacherModule, ThePupilViewJudgesAgainstTheReferenceValuesJustTyped) {
    // No index is written, so the count, grade and largest error below have to come from this file
    // and the reference values.
    runner.write_file("JANSEN.geg", pupil_results_file("JANSEN", lesson.measured));
    std::string keys = kEditReferenceValues + "J";
    for (int i = 1; i <= 30; ++i) keys += i == 11 ? "8<enter>J" : "<enter>J";
    // The name is typed in lower case and still finds JANSEN.geg. The keys after it end on the
    // teacher menu, as the helper requires.
    run_in_teacher_menu(keys + kViewPupil + "jansen<enter>2<snap list> 3 5");
    Snapshot list = runner.snapshot("list");
    EXPECT_EQ(list.text_at(6, 28, 25), "  Maat :11   8.00   8.00 ");
    EXPECT_EQ(list.attribute(6, 38), 0x0E) << "right now";
    EXPECT_EQ(list.attribute(7, 12), 0x85) << "measure 2 still wrong";
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_NE(jobs[0].find("     *  maat  1    12.50 mm. * maat 11     8.00 mm. * "), std::string::npos);
    EXPECT_NE(jobs[0].find("     Totaal 4 fouten gemaakt.\r\n"), std::string::npos);
    EXPECT_NE(jobs[0].find("     Cijfer:  8 \r\n"), std::string::npos);
    // Measure 11 was 0.60 off (8.60 - 8.00) and would have been the largest error; with it right,
    // 0.30 is the largest left.
    EXPECT_NE(jobs[0].find("     Grootste fout        :  0.30 mm.\r\n"), std::string::npos);
}

TEST_F(TeacherModule, ThePupilListGroupsByFirstLetterInRecordOrderOverRecordsOneToAHundred) {
    // BOS stands before BAKKER to show that a group keeps record order and is not sorted further.
    // "[" and "_" follow Z in ASCII, so these two names belong to no letter from A to Z and are
    // not printed.
    std::string index = pupil_record("BOS", " 10", " 0", " 0") + pupil_record("AARTS", "7.5", ".12333", " .25") +
                        pupil_record("BAKKER", " 9 ", " .05", " .1", " 2") + pupil_record("ANNE", "1", "1.1", "2.5") +
                        pupil_record("[HAAK", " 10", " 0", " 0") + pupil_record("_LIJN", " 10", " 0", " 0");
    // Records 7 to 99 are 33 zero bytes each, unused places that must print nothing.
    for (int n = 7; n <= 99; ++n) index += std::string(33, '\0');
    // ZEEMAN is record 100, the last one listed. AAP is record 101 and stays out, though its
    // letter has a group.
    index += pupil_record("ZEEMAN", "5.5", " .3", " .6") + pupil_record("AAP", " 10", " 0", " 0");
    runner.write_file("DATASORT.ASC", index);
    run_in_teacher_menu(kPrintPupilList);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    // The figures are the records' own text, padded but not reformatted: "7.5" and " 10" keep
    // their different left edges.
    EXPECT_EQ(jobs[0], std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n"
                           "Naam : AARTS           gem. fout : .12333 maxfout :  .25   cijfer : 7.5\r\n"
                           "Naam : ANNE            gem. fout : 1.1    maxfout : 2.5    cijfer : 1  \r\n"
                           "Naam : BOS             gem. fout :  0     maxfout :  0     cijfer :  10\r\n"
                           "Naam : BAKKER          gem. fout :  .05   maxfout :  .1    cijfer :  9 \r\n"
                           "Naam : ZEEMAN          gem. fout :  .3    maxfout :  .6    cijfer : 5.5\r\n");
    EXPECT_EQ(file("DATASORT.ASC"), index) << "the index is only read";
}

TEST_F(TeacherModule, ThePupilListOfAMissingIndexIsEmptyAndCreatesIt) {
    run_in_teacher_menu(kPrintPupilList);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n");
    EXPECT_TRUE(exists("DATASORT.ASC"));
}

TEST_F(TeacherModule, EraseAllDeletesThePupilDataOnlyAfterAnUpperCaseJ) {
    runner.write_file("JANSEN.geg", pupil_results_file("JANSEN", lesson.measured));
    // One extension in lower case and one in upper case: erasing has to find both.
    runner.write_file("BOS.GEG", pupil_results_file("BOS", lesson.measured));
    runner.write_file("DATASORT.ASC", pupil_record("JANSEN", "7.5", " .05", " .6", " 5"));
    // A file that is no pupil data, to show that erasing does not empty the whole folder.
    runner.write_file("NOTITIES.TXT", "blijft");
    run_in_teacher_menu(kErasePupils + "<snap question>j" + expect(kOnTheTeacherMenu) + "<snap menu>" + kErasePupils + "J" +
                        expect("DE LEERLINGGEGEVENS ZIJN NU GEWIST.") + "<snap done>a " + expect(kOnTheTeacherMenu) +
                        "<snap back>");
    Snapshot question = runner.snapshot("question");
    EXPECT_EQ(question.text_at(1, 1, 56), "PAS OP MET DEZE OPTIE WIST U ALLE LEERLINGGEGEVENS ! ! !");
    EXPECT_EQ(question.text_at(3, 1, 34), "WEET U ZEKER DAT U DOORGAAT ? ? ? ");
    EXPECT_EQ(question.text_at(5, 1, 43), "J=JA ELKE ANDERE TOETS IS TERUG LERAARMENU.");
    EXPECT_EQ(question.attribute(1, 1), 0x0E);
    EXPECT_EQ(beeps(question), 2);
    EXPECT_EQ(runner.snapshot("menu").text_at(4, 5, 17), "Wat wilt u doen ?");
    Snapshot done = runner.snapshot("done");
    EXPECT_EQ(done.text_at(1, 1, 35), "DE LEERLINGGEGEVENS ZIJN NU GEWIST.");
    EXPECT_EQ(done.text_at(3, 1, 45), "DRUK SPATIE OM TERUG TE GAAN NAAR LERAARMENU.");
    EXPECT_EQ(runner.snapshot("back").text_at(4, 5, 17), "Wat wilt u doen ?");
    EXPECT_FALSE(exists("JANSEN.geg"));
    EXPECT_FALSE(exists("BOS.GEG"));
    EXPECT_FALSE(exists("DATASORT.ASC"));
    EXPECT_EQ(file("MEETGEGE.VES"), reference_values_file(lesson.reference));
    EXPECT_EQ(file("NOTITIES.TXT"), "blijft");
}

TEST_F(TeacherModule, AfterEraseAllLessonThreeStartsAndItsSavingBeginsANewIndex) {
    runner.write_file("DATASORT.ASC", pupil_record("BOS", " 10", " 0", " 0") + pupil_record("AARTS", "7.5", " .1", " .2"));
    // The space after J leaves the closing message, and choice 5 restarts to the main menu, where
    // the lesson's keys begin. The run ends in the lesson, so run_in_teacher_menu() does not fit.
    RunResult r = runner.run(kToTeacherMenu + kErasePupils + "J " + teacher_choice("5. Stoppen.") + known_lesson_keys() +
                             kCloseTheLessonAndStop);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::string index = file("DATASORT.ASC");
    // One record of 33 bytes: neither BOS nor AARTS has come back, and JANSEN is at the front.
    ASSERT_EQ(index.size(), 33u);
    // The used mark "*" and the name, padded with blanks to 15 characters.
    EXPECT_EQ(index.substr(0, 16), "*JANSEN         ");
    EXPECT_EQ(file("JANSEN.geg"), pupil_results_file("JANSEN", lesson.measured));
}

// Nothing left to delete is no fault: no "niet vinden" for a disk that is
// fine, whatever part of the pupil data is already gone.
TEST_F(TeacherModule, EraseAllWithNothingLeftToDeleteReportsSuccess) {
    struct Case {
        const char* name;
        const char* contents;
    };
    // The empty name stands for a folder with no pupil data at all; the other two cases have just
    // a results file or just an index.
    for (const Case& c : {Case{"", ""}, Case{"JANSEN.geg", "JANSEN\r\n"}, Case{"DATASORT.ASC", "*"}}) {
        // A new folder for each case, so that none starts with what an earlier one left.
        Runner fresh;
        fresh.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
        if (*c.name) fresh.write_file(c.name, c.contents);
        // Erasing twice in one run makes the second time find nothing in each case, whatever the
        // first one deleted.
        RunResult r = fresh.run(kToTeacherMenu + kErasePupils + "J<snap done> " + kErasePupils + "J<snap again> " + kLeaveTeacherMenu);
        ASSERT_EQ(r.status, 0) << r.standard_error;
        for (const char* snap : {"done", "again"})
            EXPECT_EQ(fresh.snapshot(snap).text_at(1, 1, 35), "DE LEERLINGGEGEVENS ZIJN NU GEWIST.") << c.name;
        if (*c.name) {
            EXPECT_FALSE(any_case(fresh.folder(), c.name));
        }
        EXPECT_TRUE(any_case(fresh.folder(), "MEETGEGE.VES"));
    }
}

}  // namespace
}  // namespace vm::test
