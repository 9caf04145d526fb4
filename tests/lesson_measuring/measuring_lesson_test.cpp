// Lesson 3 as a pupil meets it, driven through the headless runner: a whole
// lesson of 30 typed values against a known reference values file, its
// judgements, its info page and the files it saves.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "support/measuring_lesson_keys.h"
#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

struct Measure {
    const char* reference;  // the line of the reference values file
    const char* typed;
    const char* stored;     // the line of the pupil results file
    // The judgement: empty for right, else rows 21, 23 and 25.
    const char* row21 = "";
    const char* row23 = "";
    const char* row25 = "";
};

// Right ones, wrong ones both ways, differences of exactly 0.11 on both
// sides of the border, and the rounding and reading of odd entries.
const std::array<Measure, 30> kLesson = {{
    {" 24.65", "24.70", " 24.70"},
    {" 24.65", "24.75", " 24.75"},
    {" 24.65", "24.55", " 24.55"},
    {" 24.65", "24.76", " 24.76", "U heeft  24.76  mm. gemeten.", "Dat is  0.11 mm. te groot.",
     "Moet  24.65 mm. zijn. <verder>."},
    {" 24.65", "24.54", " 24.54"},
    {" 24.65", "24.53", " 24.53", "U heeft  24.53  mm. gemeten.", "Dat is  0.12 mm. te klein.",
     "Moet  24.65 mm. zijn. <verder>."},
    {" 10.00", "10.11", " 10.11"},
    {" 10.00", "9.89", "  9.89"},
    {" 20.00", "20.11", " 20.11", "U heeft  20.11  mm. gemeten.", "Dat is  0.11 mm. te groot.",
     "Moet  20.00 mm. zijn. <verder>."},
    {" 20.00", "19.89", " 19.89", "U heeft  19.89  mm. gemeten.", "Dat is  0.11 mm. te klein.",
     "Moet  20.00 mm. zijn. <verder>."},
    {" 12.34", "12.45", " 12.45"},
    {" 12.34", "12.23", " 12.23", "U heeft  12.23  mm. gemeten.", "Dat is  0.11 mm. te klein.",
     "Moet  12.34 mm. zijn. <verder>."},
    {" 24.66", "24.655", " 24.66"},
    {" 24.64", "24.645", " 24.64"},
    {"  0.50", "1.2.3", "  1.20", "U heeft  1.2  mm. gemeten.", "Dat is  0.70 mm. te groot.",
     "Moet   0.50 mm. zijn. <verder>."},
    {" 12.00", "12/5", " 12.00"},
    {"  5.00", "", "  0.00", "U heeft  0  mm. gemeten.", "Dat is  5.00 mm. te klein.", "Moet   5.00 mm. zijn. <verder>."},
    {"100.00", "99.995", "100.00"},
    {" 24.60", "0024.6", " 24.60"},
    {" 30.00", "31", " 31.00", "U heeft  31  mm. gemeten.", "Dat is  1.00 mm. te groot.", "Moet  30.00 mm. zijn. <verder>."},
    {" 45.00", "44.5", " 44.50", "U heeft  44.5  mm. gemeten.", "Dat is  0.50 mm. te klein.",
     "Moet  45.00 mm. zijn. <verder>."},
    {" 22.00", "22", " 22.00"},
    {" 23.00", "23", " 23.00"},
    {" 24.00", "24", " 24.00"},
    {" 25.00", "25", " 25.00"},
    {" 26.00", "26", " 26.00"},
    {" 27.00", "27", " 27.00"},
    {" 28.00", "28", " 28.00"},
    {" 29.00", "29", " 29.00"},
    {" 30.00", "30", " 30.00"},
}};

std::string text_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The whole lesson for JANSEN, with snapshots of every typing screen and
// judgement, and of the info page after measures 1 and 6.
std::string lesson_keys() {
    std::string keys = lesson_for("jansen") + repeat(kVerder, 3);
    for (size_t i = 0; i < kLesson.size(); ++i) {
        std::string n = std::to_string(i + 1);
        keys += std::string(kLesson[i].typed) + "<snap typed" + n + "><enter><snap judged" + n + ">";
        bool info = i == 0 || i == 5;
        keys += info ? kToHelp + " <snap info" + n + ">x<snap info" + n + "x> <snap back" + n + ">" + kHelpToVerder
                     : kVerder;
    }
    return keys + expect(kOnTheResultsMenu) + "<snap results>" + kCloseTheLesson + "<snap menu>" + kStopTheProgram;
}

// A whole row of the text panel holding `text` from column 2.
std::string panel_row(const std::string& text) { return " " + text + std::string(39 - text.size(), ' '); }

class WholeLesson : public testing::Test {
protected:
    // The lesson, run once for every test by the first one's set-up: a failure there fails each
    // test (one in SetUpTestSuite would only skip them).
    static bool run_the_lesson() {
        runner = new Runner;
        std::string references;
        for (const Measure& m : kLesson) references += std::string(m.reference) + "\r\n";
        runner->write_file("MEETGEGE.VES", references);
        result = runner->run(lesson_keys());
        return true;
    }
    void SetUp() override {
        [[maybe_unused]] static const bool ran = run_the_lesson();
        ASSERT_EQ(result.status, 0) << result.standard_error;
    }
    static void TearDownTestSuite() { delete runner; }

    static Runner* runner;
    static RunResult result;
};

Runner* WholeLesson::runner = nullptr;
RunResult WholeLesson::result;

TEST_F(WholeLesson, AsksForEveryMeasureByItsNumber) {
    ASSERT_EQ(result.status, 0) << result.standard_error;
    for (size_t i = 0; i < kLesson.size(); ++i) {
        Snapshot s = runner->snapshot("typed" + std::to_string(i + 1));
        // The number in its standard form: a blank before it, one after.
        std::string ask = "Typ de maat in !        Maat No:  " + std::to_string(i + 1) + " ";
        EXPECT_EQ(s.text_at(22, 2, static_cast<int>(ask.size())), ask);
        // The typed text from column 13, inside the blanks of the line.
        std::string line = "Gemeten :             mm.";
        std::string typed = kLesson[i].typed;
        line.replace(11, typed.size(), typed);
        EXPECT_EQ(s.text_at(24, 2, 25), line);
    }
}

TEST_F(WholeLesson, JudgesEachValueWithTheTolerance) {
    ASSERT_EQ(result.status, 0) << result.standard_error;
    for (size_t i = 0; i < kLesson.size(); ++i) {
        const Measure& m = kLesson[i];
        Snapshot s = runner->snapshot("judged" + std::to_string(i + 1));
        SCOPED_TRACE("measure " + std::to_string(i + 1) + ", typed " + m.typed);
        bool right = std::string(m.row21).empty();
        EXPECT_EQ(s.text_at(21, 1, 40), panel_row(m.row21));
        EXPECT_EQ(s.text_at(22, 1, 40), panel_row(right ? "Keurig het antwoord is goed." : ""));
        EXPECT_EQ(s.text_at(23, 1, 40), panel_row(m.row23));
        EXPECT_EQ(s.text_at(25, 1, 40), panel_row(right ? "Volgende maat ? Klik dan in verder." : m.row25));
    }
}

TEST_F(WholeLesson, ShowsTheFiguresSoFarOnTheInfoPage) {
    ASSERT_EQ(result.status, 0) << result.standard_error;
    Snapshot first = runner->snapshot("info1");
    EXPECT_EQ(first.text_at(21, 1, 39), "Totaal : 1 gemeten, hiervan : 0   fout.");
    EXPECT_EQ(first.text_at(22, 13, 27), "Grootste fout   : 0.05  mm.");
    EXPECT_EQ(first.text_at(23, 13, 27), "Gemiddelde fout : 0.050 mm.");
    EXPECT_EQ(first.text_at(25, 1, 20), "Spatie = einde info.");
    Snapshot sixth = runner->snapshot("info6");
    EXPECT_EQ(sixth.text_at(21, 1, 39), "Totaal : 6 gemeten, hiervan : 2   fout.");
    EXPECT_EQ(sixth.text_at(22, 13, 27), "Grootste fout   : 0.12  mm.");
    EXPECT_EQ(sixth.text_at(23, 13, 27), "Gemiddelde fout : 0.098 mm.");
    EXPECT_EQ(runner->snapshot("info6x").rows, sixth.rows) << "only the space bar ends the info page";
    Snapshot back = runner->snapshot("back6");
    Snapshot judged = runner->snapshot("judged6");
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(back.text_at(row, 1, 40), judged.text_at(row, 1, 40)) << row;
}

TEST_F(WholeLesson, SavesTheResultsFileAndOneRecord) {
    ASSERT_EQ(result.status, 0) << result.standard_error;
    std::string expected = "JANSEN\r\n";
    for (const Measure& m : kLesson) expected += std::string(m.stored) + "\r\n";
    EXPECT_EQ(text_of(runner->folder() / "JANSEN.geg"), expected);
    // 9 errors: grade 5.5; deviations of 8.45 mm in all, 0.2816667 on average;
    // the largest, 5 mm, at measure 17.
    EXPECT_EQ(text_of(runner->folder() / "datasort.asc"), "*JANSEN         5.5.28166 5     9");
}

TEST_F(WholeLesson, EndsInTheResultsMenuAndRestartsAtTheTitleScreen) {
    ASSERT_EQ(result.status, 0) << result.standard_error;
    EXPECT_EQ(runner->snapshot("results").text_at(9, 10, 21), "Naam leerling :JANSEN");
    Snapshot menu = runner->snapshot("menu");
    EXPECT_EQ(menu.text_at(2, 10, 27), "Disk No:1    DE VELMORANTE.");
}

}  // namespace
}  // namespace vm::test
