// The end of a measuring lesson: the results menu with the graph, the list
// and the printout of the lesson just done, closed by the teacher code.
#include <gtest/gtest.h>

#include "results/class_folder.h"
#include "support/screen_checks.h"
#include "support/images.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

class ResultsMenu : public testing::Test {
protected:
    // Written before the run, since the lesson's measures are judged against these values.
    ResultsMenu() { runner.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference)); }
    // The lesson's keys end in the results menu, where `keys_in_menu` takes over. Those must close
    // the lesson and stop the program themselves, or the run has no proper end.
    void run(const std::string& keys_in_menu) {
        RunResult r = runner.run(known_lesson_keys() + keys_in_menu);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    Runner runner;
};

TEST_F(ResultsMenu, ShowsItsChoicesInTheirColoursAndBeepsAtAnyOtherKey) {
    // 0 and 5 lie just outside the choices 1 to 4. The arrow, enter and space are tried as well,
    // since each must count as one wrong key.
    run("<snap menu>0567a<up><enter> <snap after>" + kCloseTheLessonAndStop);
    Snapshot menu = runner.snapshot("menu");
    expect_lines(menu, {{2, 10, "***************************************************", 0x0E},
                        {4, 10, "**  menu voor bekijken van de gemeten waarden.   **", 0x0E},
                        {9, 10, "Naam leerling :JANSEN", 0x0E},
                        {12, 5, "Maak uw keuze.", 0x82},
                        {14, 5, "1. Bekijken grafiek.", 0x0C},
                        {16, 5, "2. Uitvoer gemeten waarden op het scherm.", 0x0D},
                        {18, 5, "3. Printen van de gemeten waarden + cijfer.", 0x0A},
                        {20, 5, "4. Stoppen. (Vraag leraar om de les af te sluiten).", 0x0B},
                        {23, 60, "door : P.Q.Trimbelo.", 0x0E}});
    EXPECT_NE(menu.header.find("cursor=24,60"), std::string::npos) << menu.header;
    Snapshot after = runner.snapshot("after");
    // The text of the whole screen is compared, so a wrong key may not leave a letter or a message
    // behind.
    EXPECT_EQ(after.rows, menu.rows);
    // Beeps add up over the run, so those of the lesson itself are taken off first.
    EXPECT_EQ(beeps(after) - beeps(menu), 8);  // one for each key typed
}

// Palette 0 of the four-colour mode as the snapshot shows it.
int colour_at(const Image& graph, int x, int y) {
    // Turns the picture's RGB values back into colour numbers. Any other colour gives -1, which
    // can never pass for a bar, as those are 1 or 3.
    switch (graph.at(x, y)) {
    case 0x000000: return 0;
    case 0x00AA00: return 1;
    case 0xAA0000: return 2;
    case 0xAA5500: return 3;
    default: return -1;
    }
}

TEST_F(ResultsMenu, TheGraphShowsEachDeviationAndOnlyTheSpaceBarLeavesIt) {
    // The 2 would open the list if the menu were reading keys; the second snapshot must still be
    // in graphics mode.
    run("1" + expect("Spatie = retour.") + "<snap graph>a<enter>2<snap still> " + expect(kOnTheResultsMenu) +
        "<snap menu>" + kCloseTheLessonAndStop);
    Snapshot still = runner.snapshot("still");
    EXPECT_EQ(still.header.substr(0, 6), "mode=1");
    EXPECT_EQ(runner.snapshot("menu").text_at(12, 5, 14), "Maak uw keuze.");
    // At a width of 320 one pixel of the picture is one pixel of the screen, so the coordinates
    // below need no scaling.
    Image graph = read_png(runner.snapshots() / "graph.png");
    ASSERT_EQ(graph.width, 320);
    // Row 60 is the zero line and 0.01 mm is one row. 0.11 too much reaches up to 60 - 11 = 49;
    // 0.60 too little would reach down to 120, but the clipping stops it at 60 + 52 = 112.
    struct Bar {
        int measure;
        int top, bottom;  // rows, both included
        int colour;
    };
    // 12.50 exact; 20.11 for 20.00 wrong; 10.11 for 10.00 right, as high;
    // 8.00 for 8.60 clipped at 52 pixels, beyond the frame.
    for (const Bar& b : {Bar{1, 60, 60, 1}, Bar{2, 49, 60, 3}, Bar{3, 49, 60, 1}, Bar{11, 60, 112, 3}}) {
        // Bars start nine pixels apart: measure 2 at 59, measure 11 at 140. Both outer columns, x
        // and x + 7, are looked at, so a bar that is too narrow or shifted fails.
        int x = 50 + 9 * (b.measure - 1);
        for (int column : {x, x + 7}) {
            EXPECT_EQ(colour_at(graph, column, b.top), b.colour) << "measure " << b.measure;
            EXPECT_EQ(colour_at(graph, column, b.bottom), b.colour) << "measure " << b.measure;
        }
        // One row past each end fixes the exact height. The test asks only for another colour,
        // since lines of the graph may lie there.
        EXPECT_NE(colour_at(graph, x + 3, b.top - 1), b.colour) << "measure " << b.measure;
        EXPECT_NE(colour_at(graph, x + 3, b.bottom + 1), b.colour) << "measure " << b.measure;
    }
    Snapshot text = runner.snapshot("graph");
    EXPECT_EQ(text.text_at(2, 2, 4), "+0,5");
    EXPECT_EQ(text.text_at(16, 7, 34), "0     5    10   15    20   25   30");
    EXPECT_EQ(text.text_at(20, 2, 30), "Gemiddelde fout   =  0.051 mm.");
    EXPECT_EQ(text.text_at(21, 2, 29), "Grootste fout     =  0.60 mm.");
    EXPECT_EQ(text.text_at(22, 2, 13), "Naam : JANSEN");
    EXPECT_EQ(text.text_at(24, 20, 16), "Spatie = retour.");
}

TEST_F(ResultsMenu, PrintsTheLessonJustDoneAndShowsItsList) {
    // The wait for the menu keeps the 2 from being typed while the print notice still stands.
    run("3<snap printing> " + expect(kOnTheResultsMenu) + "2<snap list> " + kCloseTheLessonAndStop);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    // The same page as from the pupil view: a lesson in memory and a saved one must print alike.
    EXPECT_EQ(jobs[0], page_of_the_known_lesson());
    Snapshot printing = runner.snapshot("printing");
    EXPECT_EQ(printing.text_at(10, 10, 14), "P R I N T E N.");
    EXPECT_EQ(printing.attribute(10, 10), 0x0E);
    Snapshot list = runner.snapshot("list");
    EXPECT_EQ(list.text_at(6, 1, 27), "│  Maat : 1  12.50  12.50 │");
    // Measure 11 heads the second column, whose cell starts at 28; ten columns of label put its
    // value at 38.
    EXPECT_EQ(list.attribute(6, 38), 0x85) << "8.00 for 8.60 blinks";
}

// Enter alone, a wrong code and an eleventh character each go back to the
// menu with the typing discarded; the code in lower case closes the lesson.
TEST_F(ResultsMenu, OnlyTheTeacherCodeClosesTheLessonAndTheProgramStartsAgain) {
    // Each try first waits for the menu's stop line, so the next 4 is typed only once the failed
    // try is back in the menu.
    const std::string stop = expect(kResultsMenuStop) + "4";
    // The third try has no enter, as the eleventh character ends it by itself. The last is split
    // by a snapshot, to look at the prompt with letters already typed.
    run(stop + "<snap prompt><enter><snap back1>" + stop + "KOLB<enter><snap back2>" + stop + "kolbakolbak<snap back3>" +
        stop + "kol<snap typing>ba<enter><snap main>" + kStopTheProgram);
    Snapshot prompt = runner.snapshot("prompt");
    EXPECT_EQ(prompt.text_at(10, 2, 72), "Type het wachtwoord. De getypte letters zijn niet te zien op het scherm.");
    for (const char* back : {"back1", "back2", "back3"})
        EXPECT_EQ(runner.snapshot(back).text_at(12, 5, 14), "Maak uw keuze.") << back;
    EXPECT_EQ(runner.snapshot("typing").rows, prompt.rows) << "nothing typed is shown";
    Snapshot main = runner.snapshot("main");
    // The program is back at its main menu and still running, so the keys above end by stopping it
    // there.
    EXPECT_EQ(main.text_at(2, 10, 27), "Disk No:1    DE VELMORANTE.");
}

}  // namespace
}  // namespace vm::test
