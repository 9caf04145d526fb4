// The error recovery as a class meets it, through the headless runner: a
// missing or short reference values file, a printer that fails, a full disk
// during the saving, a pupil without results, and faults that add up.
#include <gtest/gtest.h>

#include <filesystem>

#include "results/class_folder.h"
#include "support/screen_checks.h"
#include "support/live_run.h"
#include "support/private_mounts.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr const char* kSpaceLine = "Druk op de spatie om het nog een keer te proberen.";
constexpr const char* kMissingReference = "Ik kan het programma : meetgege.ves niet vinden. Plaats de goede disk.";
constexpr const char* kNoPrinter = "Is de printer wel aangesloten of staat deze wel 'on line ?";
constexpr int kBrownOnBlack = 0x06;

bool shows_recovery(const Snapshot& s, const std::string& message) {
    return s.text_at(3, 1, static_cast<int>(message.size())) == message && s.text_at(15, 1, 50) == kSpaceLine &&
           s.attribute(3, 1) == kBrownOnBlack;
}

bool shows_main_menu(const Snapshot& s) { return s.text_at(2, 10, 27) == "Disk No:1    DE VELMORANTE."; }
bool shows_teacher_menu(const Snapshot& s) { return s.text_at(4, 5, 17) == "Wat wilt u doen ?"; }

// A file where the spool folder of the printer should be: the printer is
// not there (code 24) until the file is taken away.
void unplug_printer(const Runner& runner) { runner.write_file(kSpoolFolder, ""); }

TEST(RecoveryScenario, NoReferenceValuesFileThreeRetriesThenTheMainMenuAndLessonThreeAgainCountsFromNought) {
    Runner runner;
    RunResult r = runner.run(expect(kLessonThreeChoice) + "3<snap a1> <snap a2> <snap a3> <snap a4> " + expect(kOnTheMainMenu) +
                             "<snap menu>" + expect(kLessonThreeChoice) + "3<snap b1> <snap b2> <snap b3> <snap b4> " +
                             expect(kOnTheMainMenu) + "<snap menu2>" + kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    for (const char* name : {"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"})
        EXPECT_TRUE(shows_recovery(runner.snapshot(name), kMissingReference)) << name;
    EXPECT_TRUE(shows_main_menu(runner.snapshot("menu")));
    EXPECT_TRUE(shows_main_menu(runner.snapshot("menu2")));
}

TEST(RecoveryScenario, TwentyNineValuesGiveTheGeneralMessageWithCodeSixtyTwoAndTheReadingsLocation) {
    Runner runner;
    Values values{};
    values.fill(12.5f);
    std::string file = reference_values_file(values);
    runner.write_file("MEETGEGE.VES", file.substr(0, 29 * 8));
    RunResult r = runner.run(expect(kLessonThreeChoice) + "3<snap general>    " + expect(kOnTheMainMenu) + "<snap menu>" +
                             kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot general = runner.snapshot("general");
    EXPECT_TRUE(shows_recovery(general, "Er is een algemene fout in het programma. Het nummer van de fout is :  62"));
    EXPECT_EQ(general.text_at(4, 1, 37), "                   regelnummer :  511");
    EXPECT_TRUE(shows_main_menu(runner.snapshot("menu")));
}

TEST(RecoveryScenario, APupilWithoutResultsFileLeadsBackToTheTeacherMenuWithoutAKey) {
    Runner runner;
    runner.install_class_files();
    RunResult r = runner.run(kToTeacherMenu + kViewPupil + "jansen<enter><snap back>" + kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_TRUE(shows_teacher_menu(runner.snapshot("back")));
}

// The printer runs out of paper (its spool disk fills up) halfway through
// the pupil list; after the space bar the list goes on from the failed line.
TEST(RecoveryScenario, APrinterFaultMidwayIsRetriedAndThePrintoutContinuesWhereItStopped) {
    Runner runner;
    runner.install_class_files();
    std::string index, listed = std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n";
    for (char a = 'A'; a <= 'D'; ++a) {
        for (char b = 'A'; b <= 'T'; ++b) {
            std::string name = std::string("PUPIL") + a + b;
            index += pupil_record(name, "7.5", ".12333", " .25");
            listed += "Naam : " + name + std::string(15 - name.size(), ' ') +
                      " gem. fout : .12333 maxfout :  .25   cijfer : 7.5\r\n";
        }
    }
    runner.write_file("datasort.asc", index);
    std::filesystem::path spool = runner.spool_folder();
    std::filesystem::create_directory(spool);
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << "no small disk for the printer: " << mounts.reason();
    mounts.mount_small_disk(spool, 128 * 1024);  // room for the list's PDF, with its embedded font, once freed
    int fillers = 0;
    while (std::filesystem::space(spool).available > 4096)
        runner.write_file(std::string(kSpoolFolder) + "/FILLER" + std::to_string(fillers++), std::string(4096, 'x'));
    ASSERT_LT(listed.size(), 2 * 4096u) << "the list must outgrow the one block left, but not two";
    ASSERT_GT(listed.size(), 4096u);

    LiveRun live(runner);
    live.type(std::string(kToTeacherMenu) + "2");
    EXPECT_TRUE(shows_recovery(live.snap("fault"), "Er is geen papier in de printer. Voorzie de printer van papier."));
    while (fillers > 0) std::filesystem::remove(spool / ("FILLER" + std::to_string(--fillers)));
    live.type(" ");
    EXPECT_TRUE(shows_teacher_menu(live.snap("done")));
    live.type(kLeaveTeacherMenu);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_EQ(printer_jobs(runner), std::vector<std::string>{listed});
}

// A missing file, then printer faults: the fourth fault in all gives up,
// although the printer failed only three times.
TEST(RecoveryScenario, FaultsOfDifferentKindsAddUp) {
    Runner runner;
    unplug_printer(runner);
    LiveRun live(runner);
    live.type("3");
    EXPECT_TRUE(shows_recovery(live.snap("missing"), kMissingReference));
    runner.install_class_files();
    live.type(std::string(" vork<enter>J2"));
    EXPECT_TRUE(shows_recovery(live.snap("printer2"), kNoPrinter));
    live.type(" ");
    EXPECT_TRUE(shows_recovery(live.snap("printer3"), kNoPrinter));
    live.type(" ");
    EXPECT_TRUE(shows_recovery(live.snap("printer4"), kNoPrinter));
    live.type(" ");
    EXPECT_TRUE(shows_main_menu(live.snap("menu")));
    live.type("4");
    ASSERT_EQ(live.finish().status, 0);
}

// The disk fills up while JANSEN's results are written; another disk (here:
// room made on it) and the space bar run the whole saving again.
TEST(RecoveryScenario, AFullDiskWhileTheResultsAreWrittenSavesAgainWithExactlyOneRecord) {
    Runner runner;
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << "no small disk to fill: " << mounts.reason();
    mounts.mount_small_disk(runner.folder(), 16384);
    std::filesystem::create_directory(runner.snapshots());
    mounts.mount_small_disk(runner.snapshots(), 4 << 20);  // the snapshots on a disk of their own
    KnownLesson lesson;
    runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
    runner.write_file("velmorante.ini", "");
    std::string filler(16384, 'x');
    for (int n = 0; std::filesystem::space(runner.folder()).available > 0 && n < 16; ++n)
        runner.write_file("FILLER" + std::to_string(n), filler);
    LiveRun live(runner);
    live.type(known_lesson_keys());
    EXPECT_TRUE(shows_recovery(live.snap("full"),
                               "De disk is vol ! ! !  Plaats een andere geformatteerde diskette in drive A."));
    for (int n = 0; n < 16; ++n) std::filesystem::remove(runner.folder() / ("FILLER" + std::to_string(n)));
    live.type(" ");
    EXPECT_EQ(live.snap("results").text_at(9, 10, 21), "Naam leerling :JANSEN");
    live.type(kCloseTheLessonAndStop);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_EQ(read_file(runner.folder() / "JANSEN.geg"), pupil_results_file("JANSEN", lesson.measured));
    EXPECT_EQ(read_file(runner.folder() / "datasort.asc"), pupil_record("JANSEN", "7.5", ".05133", ".60000", " 5"));
}

}  // namespace
}  // namespace vm::test
