// The start of the program as a pupil meets it, driven through the headless runner.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/screen_checks.h"

namespace vm::test {
namespace {

// Feeds scripted keys to the program through a fresh Runner in each test, then checks the exit
// status and the snapshots the script asked for. A snapshot that must not exist shows that the
// program had ended before the script reached it. The menu table serves twice: as the texts to
// find, and through is_menu_cell as the mask of cells that need not be blank.
const std::vector<ScreenLine> kMenu = {
    {2, 10, "Disk No:1    DE VELMORANTE.", 0x0E},
    {4, 10, "3 lessen over en met de velmorante door P.Q.Trimbelo.", 0x0E},
    {10, 5, "Maak Uw keuze !", 0x0E},
    {13, 5, "1. Benamingen van de velmorante.", 0x0B},
    {15, 5, "2. Leren aflezen van 1/10 mm. nonius.", 0x0B},
    {17, 5, "3. Meetles. 30 Maten meten van een werkstuk met de velmorante.", 0x0B},
    {19, 5, "4. Stoppen en terug naar dos.", 0x0B},
    {23, 50, "Druk 1, 2, 3 of 4.", 0x8A},
};

bool is_menu_cell(int row, int column) {
    for (const ScreenLine& line : kMenu) {
        int length = static_cast<int>(line.text.size());
        // The end is exclusive: "Maak Uw keuze !" has 15 characters from column 5, so it covers
        // columns 5 to 19 and column 20 must be blank.
        if (row == line.row && column >= line.column && column < line.column + length) return true;
    }
    return false;
}

TEST(TitleScreen, ShowsEveryTextAtItsPlaceInItsColourOnACleanScreen) {
    Runner runner;
    RunResult r = runner.run(expect(kOnTheMainMenu) + "<snap menu>" + kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot s = runner.snapshot("menu");
    EXPECT_EQ(s.header, "mode=0 rows=25 cols=80 cursor=24,1 beeps=0");
    expect_lines(s, kMenu);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (is_menu_cell(row, column)) continue;
            EXPECT_EQ(s.text_at(row, column, 1), " ") << row << "," << column;
            // The mask keeps only the background bits, so the foreground colour of a blank cell is
            // free.
            EXPECT_EQ(s.attribute(row, column) & 0x70, 0) << "black background at " << row << "," << column;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(runner.snapshots() / "menu.png"));
}

TEST(MainMenu, IgnoresEveryKeyButTheChoicesAndLeavesTheScreenUnchanged) {
    Runner runner;
    // The choices 1 to 4 are left out of the keys, as they would leave the menu.
    RunResult r = runner.run(expect(kOnTheMainMenu) + "<snap before>05789aZ <enter><up><down><left><right><f1><esc><bs>" +
                             expect(kOnTheMainMenu) + "<snap after>" + kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot before = runner.snapshot("before");
    Snapshot after = runner.snapshot("after");
    // The header holds the cursor and the beep count too, so a beep at an ignored key fails here.
    EXPECT_EQ(before.header, after.header);
    EXPECT_EQ(before.rows, after.rows);
    EXPECT_EQ(before.attributes, after.attributes);
}

TEST(MainMenu, KeyFourEndsTheProgramAtOnce) {
    Runner runner;
    RunResult r = runner.run(kStopTheProgram + "<snap never>");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "never.txt"));
}

// Courseware text, verbatim.
const std::string kCgaWarning = "Attentie. Uw computer is niet op CGA ingesteld.";

TEST(DisplayWarning, IsShownOverTheBlankScreenAndOnlyTheSpaceBarEndsIt) {
    Runner runner;
    // Enter, a and 4 come before the warning is expected, so none of them may have ended it. The
    // space between the two snapshots does, and the program with it, which is why the second is
    // never written.
    RunResult r = runner.run("<enter>a4" + expect(kCgaWarning) + "<snap warning> <snap never>", {"--no-graphics"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot s = runner.snapshot("warning");
    expect_lines(s, {{4, 10, "Attentie. Uw computer is niet op CGA ingesteld."},
                     {6, 12, "De programma's hebben deze grafische kaart wel nodig."},
                     {8, 14, "Raadpleeg de handleiding."},
                     {12, 12, "Druk spatie."}});
    EXPECT_EQ(s.header, "mode=0 rows=25 cols=80 cursor=13,1 beeps=0");
    EXPECT_EQ(s.attribute(4, 10), 0x07);  // the colours in force at the start
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "never.txt"));
}

}  // namespace
}  // namespace vm::test
