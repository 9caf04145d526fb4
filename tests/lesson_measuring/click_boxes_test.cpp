// Lesson 3's four-colour screen and its click wait, driven through the
// headless runner: the drawing as the pupil first sees it, where a click
// counts, the miss message, and the help pages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/images.h"
#include "support/measuring_lesson_keys.h"
#include "support/runner.h"

namespace vm::test {
namespace {

// The low-intensity CGA colours of a four-colour screen as 0xRRGGBB, the form in which an Image
// gives its pixels, so the tests compare them directly.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGreen = 0x00AA00;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kBrown = 0xAA5500;

// Each constant is the text of row 21 on its page. That row tells the pages apart, so the tests
// read it to see where the lesson stands.
const std::string kIntroduction1 = "Het is de bedoeling dat jij een aantal";
const std::string kIntroduction2 = "Ik geef in de tekening een maat aan en";
const std::string kHelpPage1 = "Je moet van het getekende werkstuk";

class FourColourScreen : public testing::Test {
protected:
    FourColourScreen() { runner.install_class_files(); }
    // Puts the name entry's keys first, so the keys of a test begin on the four-colour screen.
    // ASSERT_EQ leaves only this helper: after a failed run the test still goes on to its own
    // checks.
    void run(const std::string& keys) {
        RunResult r = runner.run(lesson_for("jansen") + keys);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    Image picture(const std::string& snap) { return read_png(runner.snapshots() / (snap + ".png")); }

    Runner runner;
};

TEST_F(FourColourScreen, DrawsTheWorkpieceOnRedWithTheGreenBoxArea) {
    run("<snap first>");
    Image s = picture("first");
    EXPECT_EQ(s.at(0, 0), kBrown);
    EXPECT_EQ(s.at(10, 10), kRed);
    EXPECT_EQ(s.at(319, 100), kBrown);
    // The four x values lie left of, between and right of the boxes; 216 and 266 in the next loop
    // lie just inside them, where the face is black.
    for (int x : {200, 210, 260, 312}) EXPECT_EQ(s.at(x, 125), kGreen) << x;
    for (int x : {216, 266}) EXPECT_EQ(s.at(x, 126), kBlack) << "the face of a box at " << x;
    // One pixel left of the green area, whose first column is 200.
    EXPECT_EQ(s.at(199, 140), kBlack);
    EXPECT_EQ(s.at(72, 136), kBrown) << "the hole";
    // Rows and columns count from 1 and a cell is 8 pixels wide, so columns 35 to 38 cover x 272
    // to 303, inside the click limits of the help box.
    EXPECT_EQ(runner.snapshot("first").text_at(17, 35, 4), "HELP");
    EXPECT_EQ(runner.snapshot("first").text_at(21, 2, 38), kIntroduction1);
}

struct Probe {
    const char* keys;  // from the start position, before the space bar
    enum { Miss, Verder, Help } outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in Probe's namespace.
// Without it a failing case would be printed as raw bytes instead of its keys.
void PrintTo(const Probe& p, std::ostream* os) { *os << p.keys; }

// FourColourScreen already is a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ClickWait : public FourColourScreen, public testing::WithParamInterface<Probe> {};

// Each case moves the pointer, clicks with the space bar and reads the screen. The start is
// (200,145): three steps right give x 218, inside VERDER, eight give 248, and nine give 254, a
// miss because the limit itself does not count. Six steps up give y 127, a hit, and seven give
// 124, a miss; one down gives 148 and two 151.
TEST_P(ClickWait, CountsAClickOnlyInsideABox) {
    run(std::string(GetParam().keys) + " <snap after>");
    Snapshot s = runner.snapshot("after");
    switch (GetParam().outcome) {
    case Probe::Miss:
        // The beep count is the last field of the header, so comparing to its end asks for exactly
        // one beep; 10 would not match.
        EXPECT_EQ(s.header.substr(s.header.find("beeps=")), "beeps=1");
        // Row 21 may hold the tip of a low arrow; row 23 is clear of it.
        EXPECT_EQ(s.text_at(23, 2, 35), "maten met je velmorante gaat meten.") << "the strip is back";
        break;
    case Probe::Verder: EXPECT_EQ(s.text_at(21, 2, 38), kIntroduction2); break;
    case Probe::Help: EXPECT_EQ(s.text_at(21, 2, 34), kHelpPage1); break;
    }
}

// x runs 200, 206, ... 302 and y 118, 121, ... 157; VERDER counts for
// 215 < x < 254, the help box for 265 < x < 304, both for 125 < y < 151.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClickWait,
    testing::Values(Probe{"", Probe::Miss}, Probe{"<right><right>", Probe::Miss},
                    Probe{"<right><right><right>", Probe::Verder}, Probe{"<right><right><right><right><right><right><right><right>", Probe::Verder},
                    Probe{"<right><right><right><right><right><right><right><right><right>", Probe::Miss},
                    Probe{"<right><right><right><right><right><right><right><right><right><right>", Probe::Miss},
                    Probe{"<right><right><right><right><right><right><right><right><right><right><right>", Probe::Help},
                    Probe{"<right><right><right><right><right><right><right><right><right><right><right><right>"
                          "<right><right><right><right><right><right><right><right>",
                          Probe::Help},
                    Probe{"<right><right><right><up><up><up><up><up><up>", Probe::Verder},
                    Probe{"<right><right><right><up><up><up><up><up><up><up>", Probe::Miss},
                    Probe{"<right><right><right><up><up><up><up><up><up><up><up><up><up><up><up>", Probe::Miss},
                    Probe{"<right><right><right><down>", Probe::Verder},
                    Probe{"<right><right><right><down><down>", Probe::Miss},
                    Probe{"<left><left><left><right><right><right>", Probe::Verder},
                    Probe{"<f1><home><pgdn>a<right><right><right>", Probe::Verder}));

TEST_F(FourColourScreen, HelpPageTwoDrawsAnExampleCalloutThatStaysUntilTheMeasurementsBegin) {
    // The "a" on the help page must change nothing, and the space after it closes the page.
    // kHelpToVerder already counts as one VERDER click, so the kVerder behind it is the click that
    // opens the first measure.
    run(kVerder + kToHelp + " <snap help>a<snap help_key> <snap back>" + kHelpToVerder + kVerder + "<snap measure1>");
    Snapshot help = runner.snapshot("help");
    EXPECT_EQ(help.text_at(21, 2, 37), "Ik geef een voorbeeld. Je ziet nu een");
    EXPECT_EQ(help.text_at(23, 2, 39), "een maat in de tekening. Deze maat moet");
    EXPECT_EQ(help.text_at(25, 2, 36), "je opmeten.     Spatie = einde help.");
    EXPECT_EQ(runner.snapshot("help_key").rows, help.rows) << "only the space bar ends the page";
    // Pixel (30,110) stands for the whole callout: green on the help page and after it, no longer
    // green once measure 1 begins.
    EXPECT_EQ(picture("help").at(30, 110), kGreen) << "callout 6";

    EXPECT_EQ(runner.snapshot("back").text_at(21, 2, 38), kIntroduction2);
    EXPECT_EQ(picture("back").at(30, 110), kGreen);

    Snapshot measuring = runner.snapshot("measure1");
    EXPECT_EQ(measuring.text_at(17, 35, 4), "Info");
    EXPECT_NE(picture("measure1").at(30, 110), kGreen) << "the clean workpiece is back";
}

TEST_F(FourColourScreen, EachIntroductionStepHasItsOwnHelpPage) {
    // After page 1 the two VERDER clicks of kHelpToVerder and kVerder lead past step 2, whose help
    // page has its own test above, to step 3.
    run(kToHelp + " <snap page1> " + kHelpToVerder + kVerder + kToHelp + " <snap page3>");
    EXPECT_EQ(runner.snapshot("page1").text_at(21, 2, 34), kHelpPage1);
    EXPECT_EQ(runner.snapshot("page1").text_at(23, 2, 37), "30 maten meten op 0,05 mm nauwkeurig.");
    EXPECT_EQ(runner.snapshot("page3").text_at(21, 2, 28), "Succes met het meten JANSEN.");
}

}  // namespace
}  // namespace vm::test
