// One pupil's whole way through lesson 2, from the main menu to the restart
// that the teacher code brings, looking at every screen on the way.
#include <gtest/gtest.h>

#include "lesson_vernier/pupil.h"

namespace vm::test {
namespace {

// The first and the last line of an explanation screen.
struct ScreenMarks {
    // The numbers run from 1 without a gap, because expect_screen finds a screen's marks at index
    // number - 1; the field itself is not read there.
    int number;
    int first_row;
    const char* first;
    int last_row;
    // Only the last line has a column of its own; the first line is looked up at column 3 on every
    // screen.
    int last_column;
    const char* last;
};

constexpr ScreenMarks kScreens[] = {
    {1, 14, "Van de bovenstaande velmorante heb je een aantal", 24, 35, "Verder ? Klik dan in verder."},
    {2, 14, "Hierboven zijn de liniaal en de nonius vergroot getekend.", 24, 30, "Gelezen ? Klik dan in verder."},
    {3, 14, "De streep van de nonius die gelijk staat noemen we de :", 24, 31, "Verder ? Klik dan in verder."},
    {4, 14, "De velmorante staat nu op een andere maat.", 24, 28, "Verder ? Klik dan in verder."},
    {5, 18, "Kijk nu zelf of je ziet met welk liniaalstreepje de", 24, 21, "Weet je het ? Klik dan in verder."},
    {6, 14, "Als je goed gekeken hebt zou je als antwoord :", 24, 24, "Verder ? Klik dan in verder."},
    {7, 14, "Nu moet je zelf een aantal maten aanwijzen.", 24, 21, "Start overhoring ? Klik dan in verder."},
    {8, 14, "In het vorige deel moest je de nonius nul steeds gelijk", 24, 3, "Gezien ? Klik dan in verder."},
    {9, 14, "Als je goed kijkt zie je dat de nonius-nul tussen", 24, 25, "Verder ? Klik dan in verder."},
    {10, 14, "We bekijken nog een voorbeeld. Probeer het eerst zelf", 24, 3, "Weet je het antwoord ? Klik dan in verder."},
    {11, 14, "Als het goed is had je : 0 mm.", 24, 25, "Verder ? Klik dan in verder."},
    {12, 18, "We draaien het nu om. Ik zet de nonius op eem maat en jij", 24, 20, "Verder ? Druk dan op de spatiebalk."},
    {13, 14, "Nu zullen we bekijken hoe je op 0.1 mm. moet aflezen.", 24, 25, "Gezien ? Klik dan in verder."},
    {14, 14, "Bij het aflezen van de velmorante begin je altijd met te", 24, 3,
     "Kijk welk noniusstreepje gelijk staat, klik dan in verder."},
    {15, 14, "Als je goed kijkt zie je dat het zevende streepje van de", 24, 3, "Begrepen ? Klik dan in verder."},
    {16, 14, "We gaan nog een maat bekijken.", 24, 20, "Heb je het antwoord ? Klik dan in verder."},
    {17, 14, "Als je het goed gedaan hebt is je antwoord :", 24, 25, "Verder ? Klik dan in verder."},
    {18, 14, "We gaan weer 10 maten proberen.", 24, 25, "Klaar ? Klik dan in verder."},
};

// The pupil's mistakes: one in part 1, three in part 2, one in part 3, so
// S = 1 + 2·3 + 3·1 = 10.
constexpr int kWrongZeroMark[] = {3};
// The entries are problem numbers counted from 1, as the test's loops count them. The length of
// each list is the number of faults the results screen must show for that part, so a changed list
// changes those lines as well as S.
constexpr int kWrongWholeMm[] = {1, 4, 10};
constexpr int kWrongTenths[] = {7};

template <size_t N>
bool listed(const int (&problems)[N], int i) {
    for (int p : problems)
        if (p == i) return true;
    return false;
}

// pupil is a reference into l, so l has to stay declared before it. The pixel helpers work on
// pupil.seen(), while expect_screen takes a new look; after typing, the test therefore looks first
// and checks pixels second.
class CompleteLessonTwo : public ::testing::Test {
protected:
    // Looks at the screen and checks that it is explanation screen `number`.
    Snapshot expect_screen(int number) {
        Snapshot s = pupil.look();
        const ScreenMarks& m = kScreens[number - 1];
        EXPECT_EQ(line(s, m.first_row, 3), m.first) << "Screen " << number;
        EXPECT_EQ(line(s, m.last_row, m.last_column), m.last) << "Screen " << number;
        return s;
    }
    // Positions count tenths of a millimetre: 270 belongs to the 27 mm of the demonstration, and
    // 107 to a reading whose seventh vernier mark lines up.
    void expect_vernier_at(int position) {
        EXPECT_EQ(vernier_position(pupil.seen(), l.picture), position);
    }
    int white_at(int x, int y) const { return bit(pupil.seen(), x, y); }

    LessonTwoRun l;
    Pupil& pupil = l.pupil;
};

// One continuous run: each step starts from the screen the step before it left, so the order
// cannot be changed. Most checks are EXPECTs and let the run go on, so after a lost key or click
// the later failures may only be consequences of the first.
TEST_F(CompleteLessonTwo, FromTheMainMenuThroughEveryScreenToTheRestart) {
    pupil.type(kStartLesson);
    expect_screen(1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(white_at(x, y), l.picture.pixel(x, y)) << "the caliper above Screen 1 at " << x << "," << y;
    pupil.click();
    expect_screen(2);
    expect_vernier_at(230);
    pupil.click();
    expect_screen(3);
    pupil.click();
    expect_screen(4);
    expect_vernier_at(390);
    pupil.click();
    Snapshot five = expect_screen(5);
    // Screen 5 begins its text at row 18, so rows 14 and 16 must have lost the text of the screen
    // before. The check stops at column 62, short of the VERDER box at the right.
    EXPECT_EQ(line(five, 14, 1, 62), "");
    EXPECT_EQ(line(five, 16, 1, 62), "");
    expect_vernier_at(270);
    pupil.click();
    expect_screen(6);
    pupil.click();

    // The demonstration: the value line follows the keys.
    EXPECT_EQ(line(expect_screen(7), 10, 13), "De nonius nul staat op :  27  mm.");
    pupil.type(repeat("<left>", 17));
    EXPECT_EQ(line(pupil.look(), 10, 13), "De nonius nul staat op :  10  mm.");
    pupil.type("<left>");
    EXPECT_EQ(line(pupil.look(), 10, 13), "De nonius nul staat op :  9   mm.");
    // Three keys more than the 9 mm left to go: the value must stop at 0 and not run below it.
    pupil.type(repeat("<left>", 12));
    EXPECT_EQ(line(pupil.look(), 10, 13), "De nonius nul staat op :  0   mm.");
    expect_vernier_at(0);
    // The pupil is told where the steering above left the vernier, before the problems begin.
    pupil.vernier = 0;
    pupil.click();
    for (int i = 1; i <= 10; ++i) {
        pupil.zero_mark_problem(!listed(kWrongZeroMark, i));
        pupil.click();
    }

    EXPECT_EQ(line(expect_screen(8), 10, 1, 80), "") << "the demonstration line is gone";
    expect_vernier_at(286);
    pupil.click();
    expect_screen(9);
    pupil.click();
    expect_screen(10);
    // Position 5 is 0.5 mm, which is why the next screen gives 0 as the whole millimetres.
    expect_vernier_at(5);
    pupil.click();
    expect_screen(11);
    pupil.click();

    // Screen 12: the number strip with its cursor on the 0, and a practice run.
    Snapshot twelve = expect_screen(12);
    // The numbers 20 to 39, each with a space after it; the last space is dropped before
    // comparing, which leaves 59 characters.
    std::string second_row;
    for (int k = 20; k < 40; ++k) second_row += std::to_string(k) + " ";
    EXPECT_EQ(line(twelve, 16, 3), second_row.substr(0, second_row.size() - 1));
    for (int x = 0; x <= 500; ++x) EXPECT_EQ(white_at(x, 130), 1) << "the line under the strip at x " << x;
    // Tests two opposite corners of the highlighted cell. Cells lie 24 pixels apart and the rows
    // 16, so number k of the first row has its corner at x = 11 + 24k, y = 102; for 19 that is
    // 467.
    auto cursor_on = [&](int x, int y) { return white_at(x, y) == 1 && white_at(x + 24, y + 10) == 1; };
    EXPECT_TRUE(cursor_on(11, 102));
    EXPECT_EQ(white_at(36, 102), 0);
    pupil.type(repeat("<right>", 21));
    pupil.look();
    EXPECT_TRUE(cursor_on(35, 118)) << "21 is the second of the second row";
    EXPECT_EQ(white_at(11, 102), 0) << "and the 0 is no longer highlighted";
    // From 21, 21 keys reach the 0 and the 22nd wraps round to 39. The first up goes to 19, and
    // the second must leave the cursor there, as it is already in the top row.
    pupil.type(repeat("<left>", 22) + "<up><up>");
    pupil.look();
    EXPECT_TRUE(cursor_on(467, 102)) << "left from 0 is 39, up from there 19";
    // Down returns from 19 to 39 and the space bar ends the practice run, so the pupil starts the
    // problems with 39 highlighted.
    pupil.type("<down> ");
    pupil.highlighted = 39;
    for (int i = 1; i <= 10; ++i) {
        pupil.whole_mm_problem(!listed(kWrongWholeMm, i));
        pupil.click();
    }

    expect_screen(13);
    expect_vernier_at(107);
    pupil.click();
    expect_screen(14);
    pupil.click();
    expect_screen(15);
    for (int x = 430; x <= 488; ++x) EXPECT_EQ(white_at(x, 167), 1) << "the underline at x " << x;
    pupil.click();
    expect_screen(16);
    expect_vernier_at(243);
    pupil.click();
    expect_screen(17);
    pupil.click();
    expect_screen(18);
    pupil.click();
    // The vernier was last checked at 243, on screen 16; the pupil takes that as the start for the
    // tenths problems.
    pupil.vernier = 243;
    for (int i = 1; i <= 10; ++i) {
        pupil.tenths_problem(!listed(kWrongTenths, i));
        pupil.click();
    }

    Snapshot results = pupil.look();
    // The three counts are the lengths of the lists of mistakes, 1, 3 and 1, and the mark of 8.40
    // belongs to their S of 10.
    EXPECT_EQ(line(results, 7, 2, 80), "Van de 10 sommen waren er : 1  fout !");
    EXPECT_EQ(line(results, 12, 2, 80), "Van de 10 sommen waren er : 3  fout !");
    EXPECT_EQ(line(results, 17, 2, 80), "Van de 10 sommen waren er : 1  fout !");
    EXPECT_EQ(line(results, 20, 2, 80), "Cijfer :  8.40");
    pupil.type("Kolba<enter>");
    EXPECT_EQ(line(pupil.look(), 10, 5, 80), "Maak Uw keuze !");
    // The menu being back on the screen is not enough: the program must also end with status 0,
    // and its error output is shown if it does not.
    RunResult end = l.run.finish();
    EXPECT_EQ(end.status, 0) << end.standard_error;
}

}  // namespace
}  // namespace vm::test
