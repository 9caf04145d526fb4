// The name entry at the start of lesson 3, driven through the headless runner.
#include <gtest/gtest.h>

#include <string>

#include "support/measuring_lesson_keys.h"
#include "support/runner.h"

namespace vm::test {
namespace {

constexpr int kCyan = 0x03;
constexpr int kYellow = 0x0E;

// Every call of after() is a program run of its own from the main menu. A test that makes several
// calls shares one runner among them, and each run takes its snapshot under the same name, "end",
// so a result to be compared later is kept as a Snapshot first.
class NameEntry : public testing::Test {
protected:
    // Runs the keys after "3" and returns the snapshot taken at their end.
    Snapshot after(const std::string& keys) {
        runner.install_class_files();
        RunResult r = runner.run(kStartLessonThree + keys + "<snap end>");
        EXPECT_EQ(r.status, 0) << r.standard_error;
        return runner.snapshot("end");
    }
    // Sixteen columns, one more than the longest name, so that a character written past the
    // fifteenth would show.
    std::string field(const Snapshot& s) { return s.text_at(8, 10, 16); }

    Runner runner;
};

TEST_F(NameEntry, AsksForTheSurnameAndShowsItInUpperCase) {
    Snapshot s = after("jansen");
    EXPECT_EQ(s.text_at(2, 10, 26), "Meetles met de velmorante.");
    EXPECT_EQ(s.attribute(2, 10), kCyan);
    EXPECT_EQ(s.text_at(5, 5, 47), "Wat is jouw achternaam ? (maximaal 15 letters.)");
    EXPECT_EQ(s.attribute(5, 5), kYellow);
    EXPECT_EQ(s.text_at(22, 60, 20), "door : P.Q.Trimbelo.");
    EXPECT_EQ(s.attribute(22, 60), kCyan);
    EXPECT_EQ(field(s), "JANSEN          ");
    for (int c = 10; c < 16; ++c) EXPECT_EQ(s.attribute(8, c), kYellow);
}

TEST_F(NameEntry, TakesOnlyLettersAndTheFiveSignsAfterThem) {
    // The refused keys include the direct neighbours of the letters in ASCII: @ before A, and {
    // after z. The backslash is refused too, though it stands between [ and ], which are taken.
    EXPECT_EQ(field(after("09 .-@{|}~\\,<left><f1><home><esc>")), std::string(16, ' '));
    EXPECT_EQ(field(after("a[]^_`z")), "A[]^_`Z         ");
}

TEST_F(NameEntry, RefusesASixteenthCharacter) {
    // Eighteen letters are typed; a to o fill the field and p, q and r are dropped.
    EXPECT_EQ(field(after("abcdefghijklmnopqr")), "ABCDEFGHIJKLMNO ");
}

TEST_F(NameEntry, BackspaceTakesBackTheLastCharacterAndNothingOnAnEmptyField) {
    EXPECT_EQ(field(after("<bs><bs>piet<bs>")), "PIE             ");
    // Seven backspaces on six letters: the extra one must not move the start of the field, so x
    // lands in its first column.
    EXPECT_EQ(field(after("pietje<bs><bs><bs><bs><bs><bs><bs>x")), "X               ");
}

TEST_F(NameEntry, AsksWhetherTheNameIsRight) {
    Snapshot s = after("jansen<enter>");
    EXPECT_EQ(s.text_at(14, 10, 27), "Is JANSEN goed geschreven ?");
    // The question starts at column 10, so the name fills columns 13 to 18 in yellow, and cyan is
    // back from the blank at column 19.
    EXPECT_EQ(s.attribute(14, 10), kCyan);
    EXPECT_EQ(s.attribute(14, 13), kYellow);
    EXPECT_EQ(s.attribute(14, 19), kCyan);
    EXPECT_EQ(s.text_at(16, 10, 20), "J = JA      N = NEE.");
    EXPECT_EQ(s.attribute(16, 10), kCyan);
}

TEST_F(NameEntry, AnEmptyNameIsAskedAboutToo) {
    EXPECT_EQ(after("<enter>").text_at(14, 10, 21), "Is  goed geschreven ?");
}

TEST_F(NameEntry, OnlyJOrNAnswerTheQuestion) {
    Snapshot asked = after("jansen<enter>");
    // Enter is among the ignored keys, so pressing it twice after the name doesn't confirm it.
    Snapshot other_keys = after("jansen<enter>xy1 <enter><up>");
    EXPECT_EQ(other_keys.rows, asked.rows);
    // A refusal clears the field and the question, and the next name starts from an empty field.
    Snapshot again = after("jansen<enter>n");
    EXPECT_EQ(field(again), std::string(16, ' '));
    EXPECT_EQ(again.text_at(14, 10, 27), std::string(27, ' '));
    EXPECT_EQ(field(after("jansen<enter>Npiet")), "PIET            ");
}

TEST_F(NameEntry, ConfirmedStartsTheLessonUnderTheName) {
    Snapshot s = after("jansen<enter>j" + kVerder + kVerder + kToHelp + " ");
    EXPECT_EQ(s.header.substr(0, 6), "mode=1");
    EXPECT_EQ(s.text_at(21, 2, 28), "Succes met het meten JANSEN.");
}

TEST_F(NameEntry, NothingTypedIsThePupilGeennaam) {
    Snapshot s = after("<enter>J" + kVerder + kVerder + kToHelp + " ");
    EXPECT_EQ(s.text_at(21, 2, 30), "Succes met het meten GEENNAAM.");
    EXPECT_EQ(s.text_at(23, 2, 20), "Spatie = einde help.");
}

TEST_F(NameEntry, TheTeacherAccessNameInAnyCaseOpensTheTeacherMenu) {
    for (const char* name : {"vork", "VORK", "VoRk"}) {
        Snapshot s = after(std::string(name) + "<enter>J");
        EXPECT_EQ(s.text_at(2, 5, 55), "LERAARMODULE voor verbeteren en/of veranderen gegevens.") << name;
    }
    // The access name counts only as the whole name: a longer name that begins with it goes on to
    // the lesson.
    EXPECT_EQ(after("vorkje<enter>J").header.substr(0, 6), "mode=1") << "a pupil called VORKJE measures";
}

}  // namespace
}  // namespace vm::test
