// Lesson 1 as a pupil goes through it, driven through the headless runner:
// key "1" of the main menu, the introduction screens, the tour, the quiz and
// its feedback, and the restart or the repeat.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lesson_names/names_lesson_keys.h"
#include "support/caliper_picture.h"
#include "support/images.h"
#include "support/runner.h"
#include "support/screen_checks.h"

namespace vm::test {
namespace {

// The name column from the top: 1 "Vaste bek", 2 "Binnenbekken", 3 "Liniaal",
// 4 "Dieptemaat", 5 "Losse bek", 6 "Nonius". Question q asks for the part of
// list index q: Dieptemaat, Losse Bek, Binnenbekken, Nonius, Vaste Bek, Liniaal.
using Answers = std::array<int, 6>;  // the name row pointed at for each question
// Each name occurs once, which with_wrong_answers() relies on: moving an answer to another row is
// then sure to make it wrong.
constexpr Answers kAllRight = {4, 5, 2, 6, 1, 3};

// The first `wrong` questions answered one row below the right name (wrapping).
Answers with_wrong_answers(int wrong) {
    // `wrong` must lie between 0 and 6, as it is used to index the six answers. With 2, the rows
    // {4, 5, 2, 6, 1, 3} become {5, 6, 2, 6, 1, 3}; a 6 would wrap to 1, since 6 % 6 + 1 is 1. The
    // questions after the first `wrong` keep their right answers.
    Answers a = kAllRight;
    for (int q = 0; q < wrong; ++q) a[q] = a[q] % 6 + 1;
    return a;
}

std::string repeat(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += key;
    return s;
}

// Equal rows give no keys at all, so the space that follows answers with the name the pointer
// already stands on. From row 5 to row 2 it is three times up.
std::string pointer_keys(int from, int to) { return to > from ? repeat("<down>", to - from) : repeat("<up>", from - to); }

// The quiz: the pointer practice ended on the first name, then the answers;
// the snapshots `<name>q1` … `<name>q6` show the feedback of each question
// and `<name>end` the final feedback, which the last space closes.
std::string quiz(const Answers& answers, const std::string& name) {
    std::string keys = expect(kQuizIntroduction) + " ";
    // The pointer stays where the last answer left it, so the moves are counted from there and not
    // from the top. For kAllRight that is 3 down, 1 down, 3 up, 4 down, 5 up and 2 down.
    int row = 1;
    for (int q = 0; q < 6; ++q) {
        // The first space gives the answer, the one after the snapshot closes the feedback. The
        // expected texts in between make sure that each space meets the screen it is meant for.
        keys += expect(kQuestion) + pointer_keys(row, answers[q]) + " " + expect(kFeedback) + "<snap " + name + "q" +
                std::to_string(q + 1) + "> ";
        row = answers[q];
    }
    return keys + expect(kFinalFeedback) + "<snap " + name + "end> ";
}

// One pass from intro screen 1.
std::string pass(const Answers& answers, const std::string& name) { return kIntroAndTour + quiz(answers, name); }

// GoogleTest makes a new fixture object for each test, so no snapshot is carried over from one
// test to the next. Tests that need several independent runs make further Runner objects of their
// own, which must have the class files installed as well.
class NamesLesson : public testing::Test {
protected:
    void SetUp() override { runner.install_class_files(); }
    RunResult run(const std::string& keys, const std::vector<std::string>& extra = {}) {
        RunResult r = runner.run(keys, extra);
        // A check that doesn't stop the test, because GoogleTest's ASSERT macros can't be used in
        // a function that returns a value. After a failed run the test goes on to its snapshot
        // checks.
        EXPECT_EQ(r.status, 0) << r.standard_error;
        return r;
    }
    std::string text(const std::string& snap, int row, int column, int length) const {
        return runner.snapshot(snap).text_at(row, column, length);
    }
    // Both the text mode at the start of the header and the menu's title are needed; rfind() with
    // position 0 tests only the beginning of the header.
    bool in_main_menu(const std::string& snap) const {
        Snapshot s = runner.snapshot(snap);
        return s.header.rfind("mode=0", 0) == 0 && s.text_at(2, 10, 27) == "Disk No:1    DE VELMORANTE.";
    }
    bool at_intro_screen_1(const std::string& snap) const {
        return text(snap, 14, 25, 49) == "Hierboven is een velmorante getekend. Je moet van" &&
               text(snap, 23, 25, 46) == "Druk op de spatiebalk als je dit gelezen hebt.";
    }
    // The snapshot's picture as raw bytes. Comparing these catches a difference in any pixel, also
    // in the drawings, which the text checks don't cover.
    std::string file_bytes(const std::string& snap) const {
        std::ifstream in(runner.snapshots() / (snap + ".png"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    Runner runner;
};

// The names stand on every other text row: name n is on row 12 + 2n, so "3. Liniaal." is on row
// 18. The rows between them leave room for the cell lines.
const std::vector<ScreenLine> kNameColumn = {
    {14, 2, "1. Vaste bek."}, {16, 2, "2. Binnenbekken."}, {18, 2, "3. Liniaal."},
    {20, 2, "4. Dieptemaat."}, {22, 2, "5. Losse bek."},   {24, 2, "6. Nonius."},
};

TEST_F(NamesLesson, OpensWithTheTwoIntroductionScreensBesideTheNamesAndIgnoresOtherKeys) {
    // Each screen is taken twice, before and after keys that must do nothing. Only then does a
    // space move on, and the text expected after the stray keys shows that the screen has not been
    // left.
    run(kStartLessonOne + "<snap intro1>a<enter><up><f1>" + expect(kLessonOneFirstScreen) + "<snap intro1_keys> " +
        expect(kIntroScreenTwo) + "<snap intro2>x<left>" + expect(kIntroScreenTwo) + "<snap intro2_keys>");
    expect_lines(runner.snapshot("intro1"),
                 {{14, 25, "Hierboven is een velmorante getekend. Je moet van"},
                  {16, 25, "deze velmorante een aantal onderdelen kennen."},
                  {19, 25, "De namen van die onderdelen staan hiernaast."},
                  {23, 25, "Druk op de spatiebalk als je dit gelezen hebt."}},
                 "intro 1");
    expect_lines(runner.snapshot("intro1"), kNameColumn, "intro 1");
    expect_lines(runner.snapshot("intro2"),
                 {{14, 25, "Je moet natuurlijk wel eerst de namen leren, daarom"},
                  {16, 25, "kun je nu elk onderdeel apart bekijken."},
                  {18, 25, "Elke keer als je op de spatiebalk drukt zal een"},
                  {20, 25, "onderdeel met een pijl aangewezen worden."},
                  {22, 25, "De naam van dat onderdeel staat dan ook op het scherm."},
                  {24, 25, "Druk op de spatiebalk voor verder.          "}},
                 "intro 2");
    // Intro screen 1 has its prompt on row 23 and intro screen 2 writes nothing there, so anything
    // left over from the first screen would show on this row.
    EXPECT_EQ(text("intro2", 23, 25, 46), std::string(46, ' ')) << "the panel was cleared";
    expect_lines(runner.snapshot("intro2"), kNameColumn, "intro 2");
    // "6. Nonius." is 10 characters long and starts at column 2, so the cursor rests at column 12
    // of the same row.
    EXPECT_EQ(runner.snapshot("intro1").header, "mode=2 rows=25 cols=80 cursor=24,12 beeps=0") << "row 24 stays";
    EXPECT_EQ(file_bytes("intro1"), file_bytes("intro1_keys"));
    EXPECT_EQ(file_bytes("intro2"), file_bytes("intro2_keys"));
}

TEST_F(NamesLesson, TheTourShowsEachPartsSpacedTitleAndKeepsItsPromptUntilTheLastStep) {
    const char* titles[] = {"V A S T E - B E K.", "B I N N E N B E K K E N.", "L I N I A A L.",
                            "D I E P T E M A A T.", "L O S S E - B E K.",       "N O N I U S."};
    // The two spaces close the two introduction screens.
    std::string keys = kStartLessonOne + "  ";
    // The short wait lets a step run for a while before its snapshot, and the space after the
    // snapshot ends the step.
    for (int step = 1; step <= 6; ++step) keys += "<wait 5><snap step" + std::to_string(step) + "> ";
    run(keys + expect(kQuizIntroduction) + "<snap quiz>");
    for (int step = 1; step <= 6; ++step) {
        std::string snap = "step" + std::to_string(step);
        std::string title = titles[step - 1];
        EXPECT_EQ(text(snap, 10, 40, static_cast<int>(title.size())), title) << snap;
        EXPECT_EQ(text(snap, 15, 25, 50), "Druk op de spatiebalk voor het volgende onderdeel.") << snap;
        EXPECT_EQ(text(snap, 14, 25, 50), std::string(50, ' ')) << snap;
        expect_lines(runner.snapshot(snap), kNameColumn, snap);
    }
    EXPECT_EQ(text("quiz", 14, 25, 46), "Je hebt nu de belangrijkste onderdelen gezien.");
    EXPECT_EQ(text("quiz", 15, 25, 50), std::string(50, ' ')) << "the panel was cleared after the tour";
    // The longest title, "B I N N E N B E K K E N.", has 24 characters, so 25 columns from column
    // 40 cover whichever title was shown there.
    EXPECT_EQ(text("quiz", 10, 40, 25), std::string(25, ' ')) << "the picture area was restored";
    expect_lines(runner.snapshot("quiz"), kNameColumn, "after the tour");
}

// However long a step runs, the screen it hands over is the same: no chevron
// is left and the restore takes title, box and marker away. A space that
// already waits when a step begins ends it after its first frame.
TEST_F(NamesLesson, EveryTourStepHandsOverTheSameScreenWhetherItRanOneFrameOrMany) {
    // Both runs take a snapshot as each step begins, under the same names. In the first a space
    // follows at once. In the second the step first runs on for a while and gets two keys it must
    // ignore. The snapshot of a step therefore shows what the step before it handed over.
    std::string at_once = kStartLessonOne + "  ";
    std::string long_steps = kStartLessonOne + "  ";
    for (int step = 1; step <= 6; ++step) {
        std::string snap = "<snap step" + std::to_string(step) + ">";
        at_once += snap + " ";
        // The waits grow from 97 at step 1 to 282 at step 6, so that the steps are broken off
        // after different lengths of time.
        long_steps += snap + "<wait " + std::to_string(60 + 37 * step) + ">x<down> ";
    }
    at_once += expect(kQuizIntroduction) + "<snap quiz>";
    long_steps += expect(kQuizIntroduction) + "<snap quiz>";
    // A second runner keeps its snapshots in a folder of its own, so both runs can use the same
    // snapshot names.
    Runner other;
    other.install_class_files();
    run(at_once);
    ASSERT_EQ(other.run(long_steps).status, 0);
    // Step 1 is left out because no tour step comes before it; "quiz" shows what step 6 handed
    // over.
    for (const char* snap : {"step2", "step3", "step4", "step5", "step6", "quiz"}) {
        std::ifstream in(other.snapshots() / (std::string(snap) + ".png"), std::ios::binary);
        std::string long_run((std::istreambuf_iterator<char>(in)), {});
        // A picture that can't be opened reads as an empty string, and without this check two
        // missing pictures would count as equal.
        EXPECT_FALSE(long_run.empty()) << snap;
        EXPECT_EQ(file_bytes(snap), long_run) << snap;
    }
}

// The number of wrong answers, the remark it earns on row 18 of the final feedback, and whether
// the lesson then starts again. The border lies between 1 and 2 wrong answers.
struct CountCase {
    int wrong;
    const char* message;
    bool repeats;
};

TEST_F(NamesLesson, TheFinalFeedbackGoesByTheCountAndTwoOrMoreWrongAnswersRepeatTheLesson) {
    const CountCase cases[] = {
        {0, "Uitmuntend gedaan een 10.", false},
        {1, "Net geen 10 maar toch erg goed gedaan.", false},
        {2, "Dat is er net 1 te veel.", true},
        {3, "Het moet wel wat beter kunnen.", true},
        {4, "Let nu wel beter op want dit is zeer slecht.", true},
        {5, "Dat is zondermeer knap, maar niet goed genoeg.", true},
        {6, "Hallo zet eens een andere bril op ! ", true},
    };
    for (const CountCase& c : cases) {
        Runner r;
        r.install_class_files();
        // Where the last space must lead: to intro screen 1 for a repeat, else to the main menu.
        // The snapshot is taken there, so that the place itself can be checked below.
        const std::string to_next = expect(c.repeats ? kLessonOneFirstScreen : kOnTheMainMenu) + "<snap next>";
        ASSERT_EQ(r.run(kStartLessonOne + pass(with_wrong_answers(c.wrong), "") + to_next).status, 0);
        Snapshot end = r.snapshot("end");
        // The number is printed with a blank before it and one after, which join the blanks of the
        // text to make two on either side.
        std::string count = "In deze les heb je totaal :  " + std::to_string(c.wrong) + "  fout(en).";
        EXPECT_EQ(end.text_at(16, 25, static_cast<int>(count.size())), count);
        EXPECT_EQ(end.text_at(18, 25, static_cast<int>(std::string(c.message).size())), c.message);
        if (c.repeats) {
            expect_lines(end,
                         {{20, 25, "Je moet de les nu nog een keer doen."},
                          {22, 25, "Doe goed je best."},
                          {24, 25, "                  Gelezen ? Druk dan op de spatiebalk."}},
                         "count " + std::to_string(c.wrong));
        } else {
            // Row 22 must be blank here, where the other ending has its encouragement.
            expect_lines(end,
                         {{20, 25, "Je komt nu terug in het hoofdmenu."},
                          {22, 25, "                 "},
                          {24, 25, "                  Gelezen ? Druk dan op de spatiebalk."}},
                         "count " + std::to_string(c.wrong));
        }
        Snapshot next = r.snapshot("next");
        // Both places are tested for every count, so a case passes only if the program is in the
        // expected one and not in the other.
        bool menu = next.header.rfind("mode=0", 0) == 0 && next.text_at(2, 10, 27) == "Disk No:1    DE VELMORANTE.";
        bool again = next.text_at(14, 25, 49) == "Hierboven is een velmorante getekend. Je moet van";
        EXPECT_EQ(menu, !c.repeats) << "count " << c.wrong;
        EXPECT_EQ(again, c.repeats) << "count " << c.wrong;
    }
}

TEST_F(NamesLesson, ARepeatedPassStartsAtIntroScreenOneAndCountsAfresh) {
    // Row 1 for question 1 needs no cursor key, so the answer shows where the pointer starts in
    // the second pass. It is wrong as well, since question 1 asks for row 4, and so this pass has
    // exactly one wrong answer.
    Answers one_wrong_at_once = kAllRight;
    one_wrong_at_once[0] = 1;  // question 1 answered before the pointer moves
    run(kStartLessonOne + pass(with_wrong_answers(2), "a") + expect(kLessonOneFirstScreen) + "<snap again>" +
        pass(one_wrong_at_once, "b") + expect(kOnTheMainMenu) + "<snap menu>" + kStopTheProgram);
    // Two wrong answers are the fewest that repeat the lesson.
    EXPECT_EQ(text("aend", 18, 25, 24), "Dat is er net 1 te veel.");
    EXPECT_TRUE(at_intro_screen_1("again"));
    expect_lines(runner.snapshot("again"), kNameColumn, "second pass");
    // Pass 1 left the arrow at its last answer, "3. Liniaal." (rows 18–19, x 140–170).
    EXPECT_NE(text("aq6", 18, 14, 8), "        ") << "the arrow stands there";
    // The same columns that held the arrow in the snapshot above must read as blanks once the
    // lesson starts again.
    EXPECT_EQ(text("again", 18, 14, 8), "        ") << "the arrow was taken away";
    EXPECT_EQ(text("bq1", 16, 25, 26), "Jij wees de Vaste Bek aan.") << "the pointer starts again at the first name";
    // Had the two wrong answers of the first pass been carried over, this would say 3 and the
    // lesson would repeat once more.
    EXPECT_EQ(text("bend", 16, 25, 41), "In deze les heb je totaal :  1  fout(en).");
    EXPECT_EQ(text("bend", 18, 25, 38), "Net geen 10 maar toch erg goed gedaan.");
    EXPECT_TRUE(in_main_menu("menu"));
}

TEST_F(NamesLesson, ARightAnswerIsPraisedAndEveryFeedbackPointsToTheNextQuestion) {
    run(kStartLessonOne + pass(kAllRight, "") + expect(kOnTheMainMenu));
    // The sixth question is included: its feedback also speaks of a next one, although the final
    // feedback follows. Row 18, which names the right part after a wrong answer, stays blank here.
    for (int q = 1; q <= 6; ++q) {
        expect_lines(runner.snapshot("q" + std::to_string(q)),
                     {{14, 25, "Goed gedaan.            "},
                      {16, 25, "Ik hoop dat je zo door gaat.   "},
                      {18, 25, "                         "},
                      {21, 25, "Probeer de volgende. Succes."},
                      {24, 25, "                             de spatiebalk = Verder."}},
                     "question " + std::to_string(q));
    }
}

// The list writes "Losse Bek" and "Vaste Bek" with a capital B.
TEST_F(NamesLesson, AWrongAnswerNamesThePointedAndTheAskedPartAsTheListWritesThem) {
    struct Feedback {
        const char* pointed;
        const char* asked;
    };
    // What the answers {1, 2, 5, 3, 4, 6} below give when set against the right rows {4, 5, 2, 6,
    // 1, 3}. All six are wrong, and each part appears once as the one pointed at and once as the
    // one asked for, so every spelling is checked in both places.
    const Feedback expected[] = {{"Vaste Bek", "Dieptemaat"}, {"Binnenbekken", "Losse Bek"},
                                 {"Losse Bek", "Binnenbekken"}, {"Liniaal", "Nonius"},
                                 {"Dieptemaat", "Vaste Bek"},  {"Nonius", "Liniaal"}};
    run(kStartLessonOne + pass({1, 2, 5, 3, 4, 6}, "") + expect(kLessonOneFirstScreen));
    for (int q = 1; q <= 6; ++q) {
        const Feedback& f = expected[q - 1];
        std::string snap = "q" + std::to_string(q);
        expect_lines(runner.snapshot(snap),
                     {{14, 25, "Dat is helaas niet goed."},
                      {16, 25, std::string("Jij wees de ") + f.pointed + " aan. "},
                      {18, 25, std::string("Het goede antwoord was : ") + f.asked + ". "},
                      {21, 25, "Probeer de volgende. Succes."},
                      {24, 25, "                             de spatiebalk = Verder."}},
                     snap);
    }
    // Six wrong answers, so the remark is the one for that count, and the run above ends at intro
    // screen 1 again.
    EXPECT_EQ(text("end", 18, 25, 36), "Hallo zet eens een andere bril op ! ");
}

TEST_F(NamesLesson, ThePointerStaysOnTheSixNamesAndOnlyCursorUpAndDownMoveIt) {
    struct Case {
        const char* keys;
        const char* pointed;
    };
    // The pointer starts on row 1 and stops at either end without wrapping. Moves past the end are
    // not saved up: five downs reach row 6, the sixth does nothing, and one up then gives row 5,
    // "Losse Bek". No case may end on row 4, the right answer to question 1, because only the
    // feedback on a wrong answer names the part pointed at.
    const Case cases[] = {
        {"", "Vaste Bek"},
        {"<up><up>", "Vaste Bek"},
        {"<down><down><down><down><down><down><down><down>", "Nonius"},
        {"<down><down><down><down><down><down><up>", "Losse Bek"},
        {"<left><right><home><f1>a<enter>", "Vaste Bek"},
        {"<down><right><down><left><up>", "Binnenbekken"},
    };
    // A fresh runner for each case, and only question 1 is answered, since its feedback already
    // tells where the pointer stood.
    for (const Case& c : cases) {
        Runner r;
        r.install_class_files();
        ASSERT_EQ(r.run(kStartLessonOne + kIntroAndTour + " " + expect(kQuestion) + c.keys + " " + expect(kFeedback) +
                        "<snap feedback>")
                      .status,
                  0);
        std::string expected = std::string("Jij wees de ") + c.pointed + " aan.";
        EXPECT_EQ(r.snapshot("feedback").text_at(16, 25, static_cast<int>(expected.size())), expected) << c.keys;
    }
}

// The clock is set to 86399, one second short of the 86400 seconds of a day. The wait in the first
// step carries the run past midnight, the six spaces close the tour's steps, and the quiz must
// then go as usual up to the main menu.
TEST_F(NamesLesson, RunsThroughMidnightAsThroughAnyOtherTime) {
    // The first tour step starts a moment before midnight and runs on past it.
    run(kStartLessonOne + "  " + expect(kFirstTourStep) + "<wait 40>" + repeat(" ", 6) + quiz(kAllRight, "") +
            expect(kOnTheMainMenu) + "<snap menu>" + kStopTheProgram,
        {"--clock", "86399"});
    EXPECT_EQ(text("end", 18, 25, 25), "Uitmuntend gedaan een 10.");
    EXPECT_TRUE(in_main_menu("menu"));
}

// Any value but 0 counts as lit, so a snapshot can be compared with the picture by shape alone,
// whatever values the two use for a lit pixel.
bool lit(const Image& image, int x, int y) { return image.at(x, y) != 0; }

// The picture area of the snapshot holds the caliper picture's pixels,
// except inside the given rectangles.
void expect_clean_picture(const Image& shot, const Display& picture, const std::string& where,
                          const std::vector<std::array<int, 4>>& except = {}) {
    // The differences are counted and reported once per picture; a check on each pixel could print
    // up to 638 × 99 = 63162 failures. The loops leave out the frame at x 0 and 639 and y 0, and
    // the separator at y 100, which belong to the lesson's screen and not to the picture.
    int differing = 0;
    for (int y = 1; y <= 99; ++y)
        for (int x = 1; x <= 638; ++x) {
            bool excepted = false;
            // A rectangle is {left, top, right, bottom}, with all four edges belonging to it.
            for (const auto& r : except) excepted = excepted || (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]);
            if (!excepted && lit(shot, x, y) != (picture.pixel(x, y) != 0)) ++differing;
        }
    EXPECT_EQ(differing, 0) << where;
}

TEST_F(NamesLesson, LaysTheScreenOutAroundThePictureAndTheTourLeavesThePictureClean) {
    run(kStartLessonOne + "<snap intro1>" + kIntroAndTour + "<snap quiz>");
    // The reference is drawn here by the test itself, from the same picture file, without the
    // lesson's frame and text.
    Display picture;
    show_caliper_picture(picture, caliper_picture_file());
    Image intro1 = read_png(runner.snapshots() / "intro1.png");
    for (int x = 0; x < 640; ++x) {
        EXPECT_TRUE(lit(intro1, x, 0) && lit(intro1, x, 199)) << "the frame at x " << x;
        EXPECT_TRUE(lit(intro1, x, 100)) << "the separator at x " << x;
    }
    for (int y = 0; y < 200; ++y) EXPECT_TRUE(lit(intro1, 0, y) && lit(intro1, 639, y)) << "the frame at y " << y;
    for (int y = 100; y < 200; ++y) EXPECT_TRUE(lit(intro1, 175, y)) << "the name column's edge at y " << y;
    // The cell lines lie 16 pixels apart, which is two text rows of 8. The first, at y 116, runs
    // below the name on text row 14, whose pixels are y 104 to 111, and the last, at y 196, below
    // the name on row 24.
    for (int y = 116; y <= 196; y += 16)
        for (int x = 0; x <= 175; ++x) EXPECT_TRUE(lit(intro1, x, y)) << "the cell line " << y << " at x " << x;
    expect_clean_picture(intro1, picture, "intro 1");
    expect_clean_picture(read_png(runner.snapshots() / "quiz.png"), picture, "after the tour");
    // Where intro screen 1 has no text, nothing of the arrow or the enlarged
    // vernier under the text panel is left.
    for (int y : {112, 119, 128, 135, 136, 143, 152, 158})
        for (int x = 176; x <= 638; ++x) EXPECT_FALSE(lit(intro1, x, y)) << x << "," << y;
}

// Where one question's drawing comes from and where it goes. The rectangle and the place of the
// copy, its top left corner, are in pixels; the label's place is in text rows and columns, counted
// from 1.
struct AskedPart {
    std::array<int, 4> part;  // the rectangle of the picture
    int x, y;                 // where its copy goes
    int label_row, label_column;
};

TEST_F(NamesLesson, EachQuestionShowsItsPartCopiedUnalteredBesideItsLabel) {
    // In the order of the questions. The first part spans x 563 to 635 and y 29 to 48, and its
    // copy therefore x 384 to 456 and y 70 to 89.
    const AskedPart asked[] = {
        {{563, 29, 635, 48}, 384, 70, 10, 24}, {{81, 52, 115, 90}, 385, 58, 9, 24},
        {{23, 9, 73, 35}, 385, 65, 10, 24},    {{85, 44, 217, 52}, 385, 80, 11, 24},
        {{11, 48, 47, 88}, 385, 53, 9, 24},    {{33, 39, 550, 46}, 112, 88, 11, 20},
    };
    std::string keys = kStartLessonOne + kIntroAndTour + " ";
    // No cursor key is pressed, so each question is answered with the first name. That is right
    // for question 5 alone, but the answers don't matter here: the quiz goes on to the next
    // question either way.
    for (int q = 1; q <= 6; ++q)
        keys += expect(kQuestion) + "<snap ask" + std::to_string(q) + "> " + expect(kFeedback) + " ";
    run(keys + expect(kFinalFeedback));
    Display picture;
    show_caliper_picture(picture, caliper_picture_file());
    for (int q = 1; q <= 6; ++q) {
        const AskedPart& a = asked[q - 1];
        const std::string snap = "ask" + std::to_string(q);
        Image shot = read_png(runner.snapshots() / (snap + ".png"));
        // These are the distances between the edges, one less than the size in pixels, which is
        // why the loops below run up to and including them.
        const int w = a.part[2] - a.part[0], h = a.part[3] - a.part[1];
        int differing = 0;
        for (int dy = 0; dy <= h; ++dy)
            for (int dx = 0; dx <= w; ++dx)
                differing += lit(shot, a.x + dx, a.y + dy) != (picture.pixel(a.part[0] + dx, a.part[1] + dy) != 0);
        EXPECT_EQ(differing, 0) << snap;
        EXPECT_EQ(runner.snapshot(snap).text_at(a.label_row, a.label_column, 20), "Gevraagd onderdeel :") << snap;
        // From text cells to pixels: row 10, column 24 starts at x 184, y 72. The label's 20
        // characters of 8 by 8 pixels then take up 160 by 8, hence the 159 and 7 below.
        const int label_x = 8 * (a.label_column - 1), label_y = 8 * (a.label_row - 1);
        // Outside the copy and the label the picture must be untouched, so the part is also still
        // in its original place.
        expect_clean_picture(shot, picture, snap,
                             {{a.x, a.y, a.x + w, a.y + h}, {label_x, label_y, label_x + 159, label_y + 7}});
    }
}

// A plain TEST and not the fixture, whose set-up would install the class files. The choice of
// lesson 1 must end the program with status 1 and the error text, and the missing snapshot shows
// that no key after the "1" was carried out.
TEST(NamesLessonPicture, WithoutTheCaliperPictureTheProgramEndsWithFileNotFound) {
    Runner runner;
    runner.use_program_without_installed_files();
    RunResult r = runner.run(expect(kLessonOneChoice) + "1<snap never>");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.standard_error.find("File not found"), std::string::npos) << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "never.txt"));
}

}  // namespace
}  // namespace vm::test
