// Whole rounds of the practice mode through the headless runner, taken as
// a pupil takes them: every reading problem read off the vernier's pixels,
// every setting problem read from its text and slid there with the cursor
// keys; some answers right, some wrong, in a plain round and in a round
// with a zero error on each vernier.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "lesson_vernier/lesson_two_support.h"
#include "practice/practice_support.h"
#include "practice/practice_text.h"
#include "support/live_run.h"

namespace vm::test {
namespace {

// The reading in `text` after `label`, in hundredths ("12.35" → 1235, "+0.15" → 15).
int reading_after(const std::string& text, const std::string& label) {
    // The label becomes part of a regular expression, so its dots, brackets and plus signs are
    // escaped first; a bare dot would match any character.
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(std::regex_replace(label, std::regex(R"([.()+])"), R"(\$&)") +
                                                   R"( *([-+]?)(\d+)\.(\d+))")))
        throw std::runtime_error("no reading after \"" + label + "\" in \"" + text + "\"");
    // The added zero makes a single decimal count as tenths: "12.3" gives "30" and 1230, while
    // "12.35" gives "350", cut back to "35".
    std::string fraction = match[3].str() + "0";
    int value = 100 * std::stoi(match[2]) + std::stoi(fraction.substr(0, 2));
    // The sign is matched apart from the digits because the whole part of "-0.15" is 0 and could
    // not carry it; applied here it covers both parts and gives -15.
    return match[1] == "-" ? -value : value;
}

struct Round {
    const VernierKind* kind;
    bool with_zero_error;
    std::string clock;  // the virtual clock's start, which seeds the random values
};

// One live run carried through a whole round. zero_error_screen, reading_problem and
// setting_problem each start on the screen the step before left and end with the space that moves
// on, so they must be called in the order of the screens. What they leave in zero_error, previous
// and misses decides what later checks expect.
class PracticeRound : public testing::TestWithParam<Round> {
protected:
    const VernierKind& kind() const { return *GetParam().kind; }
    std::string text(int hundredths) const { return reading_text(kind(), hundredths); }

    // The returned snapshot gives the text and `seen` the pixels of the same screen, so a pixel
    // check speaks of the latest look only. The counter gives every look its own file name.
    Snapshot look() {
        Snapshot s = run.snap("look" + std::to_string(++looks));
        seen = read_png(run.snapshots() / ("look" + std::to_string(looks) + ".png"));
        return s;
    }
    // The arrows point at the main-scale mark before the zero and at the
    // lined-up vernier mark of `reading`, and at nothing else.
    void expect_line_up_pointed_out(int reading) {
        SeenVernier v = see_vernier(seen);
        // With 20 divisions and a step of 5, a reading of 735 is 147 divisions: 7 whole
        // millimetres and mark 7. The upper arrow then belongs at column 18 + 70 = 88.
        int nths = reading / kind().step();
        int whole = nths / kind().divisions;
        EXPECT_EQ(lit_columns(seen, 12), std::vector<int>{18 + 10 * whole}) << "the arrow over the main scale";
        EXPECT_EQ(lit_columns(seen, 68), std::vector<int>{v.vernier_marks.at(nths % kind().divisions)})
            << "the arrow under the vernier";
    }
    void expect_no_arrows() {
        EXPECT_TRUE(lit_columns(seen, 12).empty());
        EXPECT_TRUE(lit_columns(seen, 68).empty());
    }
    // "Min de nulfout ..." on `row`, for a scale reading of `reading`.
    void expect_correction(const Snapshot& s, int row, int reading) {
        // In a plain round zero_error stays 0 and the screen has no correction to compare, so the
        // callers need not tell the two sorts of round apart.
        if (!zero_error) return;
        EXPECT_EQ(row_text(s, row), "  Min de nulfout is de maat : " + text(reading) + " - (" +
                                        signed_reading_text(kind(), zero_error) + ") = " +
                                        text(reading - zero_error) + " mm.");
    }
    void expect_explanation(const Snapshot& s, int reading) {
        int nths = reading / kind().step();
        // Mark 0 means the vernier's zero stands on the millimetre mark itself, which the text
        // calls "op"; for any other mark it stands past it, "na".
        int whole = nths / kind().divisions, mark = nths % kind().divisions;
        EXPECT_EQ(row_text(s, 18), "  Liniaal : de nonius-nul staat " + std::string(mark ? "na" : "op") + " het " +
                                       std::to_string(whole) + " mm. streepje (pijl boven).");
        EXPECT_EQ(row_text(s, 20), "  Nonius  : streepje " + std::to_string(mark) + " staat gelijk (pijl onder), " +
                                       std::to_string(mark) + " x " + text(kind().step()) + " = " +
                                       text(mark * kind().step()) + " mm.");
        expect_correction(s, 22, reading);
    }

    void zero_error_screen() {
        Snapshot s = look();
        // The zero error is taken from the pixels and only then compared with the printed figure.
        // It is kept for the whole round: every later measure is the scale reading less this
        // value.
        zero_error = reading_seen(kind(), seen);
        EXPECT_NE(zero_error, 0);
        EXPECT_LE(std::abs(zero_error), 30);
        EXPECT_EQ(zero_error % kind().step(), 0);
        EXPECT_EQ(reading_after(row_text(s, 18), "Dat is de nulfout :"), zero_error) << row_text(s, 18);
        SeenVernier v = see_vernier(seen);
        // reading_seen has already thrown if nothing lines up, so there is a first element. Scale
        // mark and vernier mark share that column, so both arrows must point at it.
        int mark = v.lined_up.front();
        EXPECT_EQ(lit_columns(seen, 12), std::vector<int>{v.vernier_marks[mark]});
        EXPECT_EQ(lit_columns(seen, 68), std::vector<int>{v.vernier_marks[mark]});
        run.type(" ");
    }

    // Reads the vernier; answers right, or one division too much.
    void reading_problem(bool right) {
        Snapshot s = look();
        expect_no_arrows();
        int reading = reading_seen(kind(), seen);
        EXPECT_NE(reading, previous) << "the same reading twice in a row";
        previous = reading;
        // The pupil answers with the measure, not the scale reading. With a reading of 735, a zero
        // error of 15 and a step of 5, the right answer is 720 and the wrong one 725.
        int measure = reading - zero_error;
        std::string answer = text(right ? measure : measure + kind().step());
        run.type(answer + "<enter>");
        s = look();
        if (right) {
            EXPECT_EQ(row_text(s, 14), "  Dat is goed.");
            EXPECT_EQ(row_text(s, 16), "  De nonius staat op " + text(reading) + " mm.");
            expect_correction(s, 18, reading);
            expect_no_arrows();
        } else {
            EXPECT_EQ(row_text(s, 14), "  Dat is niet goed. Jij typte : " + answer + ".");
            EXPECT_EQ(row_text(s, 16), "  De nonius staat op " + text(reading) + " mm.");
            expect_explanation(s, reading);
            expect_line_up_pointed_out(reading);
            // The list at the end speaks in measures too, so the corrected value is stored and not
            // the reading.
            misses.push_back("lezen  " + text(measure) + " mm, jij " + answer);
        }
        run.type(" ");
    }

    // Slides the vernier to the measure asked (plus the zero error), or one
    // division beyond it.
    void setting_problem(bool right) {
        Snapshot s = look();
        // With a zero error the text asks for a measure, and the vernier must be set to that
        // measure plus the zero error; without one the two are the same number.
        int measure = reading_after(row_text(s, 14), zero_error ? "op een maat van" : "Zet de nonius op");
        EXPECT_NE(measure, previous) << "the same measure twice in a row";
        previous = measure;
        int wanted = measure + zero_error;
        // A wrong setting goes one division up, or down where up would pass the highest reading:
        // at 2195, the highest with a step of 5, the target is 2190, since the keys cannot reach
        // 2200.
        int target = right ? wanted : wanted + (wanted + kind().step() <= kind().highest() ? 1 : -1) * kind().step();
        int from = reading_seen(kind(), seen);
        // Division and remainder both round toward zero, so the two parts share a sign and the
        // slide never overshoots. From 735 to 420 at a step of 5 is -315: three times up, then
        // three times left.
        int millimetres = (target - from) / 100, rest = (target - from) % 100 / kind().step();
        run.type(repeat(millimetres < 0 ? "<up>" : "<down>", std::abs(millimetres)) +
                 repeat(rest < 0 ? "<left>" : "<right>", std::abs(rest)));
        // Refreshes `seen` before the space hands in the setting; otherwise the check below would
        // read the vernier as it stood before the keys.
        look();
        EXPECT_EQ(reading_seen(kind(), seen), target) << "the vernier follows the keys";
        run.type(" ");
        s = look();
        if (right) {
            EXPECT_EQ(row_text(s, 14), "  Dat is goed.");
            EXPECT_EQ(row_text(s, 16), "  De nonius staat op " + text(target) + " mm.");
            expect_correction(s, 18, target);
            expect_no_arrows();
        } else {
            EXPECT_EQ(row_text(s, 14), "  Dat is niet goed. Jij zette de nonius op " + text(target) + " mm.");
            EXPECT_EQ(row_text(s, 16), "  Zo staat hij goed, op " + text(wanted) + " mm :");
            // After a wrong setting the program moves the vernier itself, so the pixels must now
            // show the wanted reading and no longer the target.
            EXPECT_EQ(reading_seen(kind(), seen), wanted) << "the vernier shows the right reading";
            expect_explanation(s, wanted);
            expect_line_up_pointed_out(wanted);
            misses.push_back("zetten " + text(measure) + " mm, jij " + text(target - zero_error));
        }
        run.type(" ");
    }

    // The runner is declared before the live run, which is built on it: members are constructed in
    // this order and destroyed in reverse.
    Runner runner;
    LiveRun run{runner, {"--oefenen", "--clock", GetParam().clock}};
    Image seen;
    int looks = 0;
    int zero_error = 0;
    // Starts at a value no vernier shows, so the first problem has nothing to equal. Reading
    // problems keep the scale reading here, setting problems the measure.
    int previous = -1000;
    std::vector<std::string> misses;
};

TEST_P(PracticeRound, TenReadingsAndTenSettingsJudgedAtOnceAndTheMissesListedAtTheEnd) {
    Snapshot menu = look();
    EXPECT_EQ(row_text(menu, 2), "         OEFENEN MET DE NONIUS.");
    run.type(menu_key(kind(), GetParam().with_zero_error));
    if (GetParam().with_zero_error) zero_error_screen();
    // Two misses fall among the readings (1 to 10) and two among the settings (11 to 20), which
    // gives the 16 of 20 below and fills rows 8 to 11 of the list, leaving row 12 blank.
    const std::set<int> wrong = {2, 5, 13, 18};
    for (int i = 1; i <= 10; ++i) reading_problem(!wrong.count(i));
    previous = -1000;  // the setting problems draw their own measures
    for (int i = 11; i <= 20; ++i) setting_problem(!wrong.count(i));

    Snapshot end = look();
    EXPECT_EQ(row_text(end, 4), "  Einde van de ronde. Je hebt 16 van de 20 sommen goed.");
    ASSERT_EQ(misses.size(), 4u);
    for (size_t i = 0; i < misses.size(); ++i) EXPECT_EQ(row_text(end, 8 + static_cast<int>(i)), "  " + misses[i]);
    EXPECT_EQ(row_text(end, 12), "");
    run.type(" ");
    EXPECT_EQ(row_text(look(), 2), "         OEFENEN MET DE NONIUS.") << "back at the menu";
    run.type("7");
    RunResult r = run.finish();
    EXPECT_EQ(r.status, 0) << r.standard_error;
}

// The typed answer is the measure exactly or wrong: a decimal comma and a
// trailing zero are the same number, a thousandth or a hundredth more is not.
TEST(ReadingAnswer, IsJudgedExactlyToTheResolution) {
    // A plain round is used below, so the reading seen is itself the measure to type.
    const VernierKind& kind = kVernierKinds[2];
    struct Case {
        std::string (*typed)(const std::string& reading);
        bool right;
    };
    const Case cases[] = {
        {[](const std::string& r) { return r; }, true},
        {[](const std::string& r) { return std::regex_replace(r, std::regex("\\."), ","); }, true},
        {[](const std::string& r) { return r + "0"; }, true},
        {[](const std::string& r) { return r + "1"; }, false},
        {[](const std::string& r) { return r + "."; }, false},  // a second point: not one number
        {[](const std::string& r) {  // a hundredth off
             // Raises the last digit by one; the remainder turns a 9 into 0, so that the character
             // stays a digit.
             return r.substr(0, r.size() - 1) + static_cast<char>('0' + (r.back() - '0' + 1) % 10);
         },
         false},
    };
    Runner runner;
    LiveRun run(runner, {"--oefenen"});
    run.type(menu_key(kind, false));
    int looks = 0;
    // Each case uses up one reading problem. A round has ten of them, so an eleventh case would
    // land on a setting problem.
    for (const Case& c : cases) {
        std::string name = "problem" + std::to_string(++looks);
        run.snap(name);
        std::string reading = reading_text(kind, reading_seen(kind, read_png(run.snapshots() / (name + ".png"))));
        std::string typed = c.typed(reading);
        run.type(typed + "<enter>");
        Snapshot judged = run.snap(name + "-judged");
        // The answer is echoed as typed and followed by the sentence's own full stop, so "7.68."
        // is expected back with two points.
        EXPECT_EQ(row_text(judged, 14), c.right ? "  Dat is goed." : "  Dat is niet goed. Jij typte : " + typed + ".")
            << reading << " typed as " << typed;
        run.type(" ");
    }
}

// Closed jaws at a run of clock starts: zero errors of both signs, each
// shown as the vernier at that reading.
TEST(ZeroError, IsDrawnOfBothSignsUpToThreeTenthsInWholeDivisions) {
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        std::set<int> errors;
        // Twenty-four starts, 3600 apart, from 0 to 82800, each in a program of its own.
        for (int start = 0; start < 86400; start += 86400 / 24) {
            Runner runner;
            RunResult r = runner.run(menu_key(kind, true) + "<snap closed>", {"--oefenen", "--clock", std::to_string(start)});
            ASSERT_EQ(r.status, 0) << r.standard_error;
            int error = reading_after(row_text(runner.snapshot("closed"), 18), "Dat is de nulfout :");
            EXPECT_EQ(reading_seen(kind, read_png(runner.snapshots() / "closed.png")), error);
            errors.insert(error);
        }
        // The set is sorted, so its first element is the lowest error and its last the highest. It
        // cannot be empty here, because a failed run has already ended the test.
        EXPECT_LT(*errors.begin(), 0);
        EXPECT_GT(*errors.rbegin(), 0);
        EXPECT_FALSE(errors.count(0));
        for (int error : errors) {
            EXPECT_LE(std::abs(error), 30);
            EXPECT_EQ(error % kind.step(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachVernier, PracticeRound,
                         testing::Values(Round{&kVernierKinds[0], false, "0"}, Round{&kVernierKinds[1], false, "0"},
                                         Round{&kVernierKinds[2], false, "0"},
                                         // a zero error below zero at 1/10 mm, above at the others
                                         Round{&kVernierKinds[0], true, "30000"}, Round{&kVernierKinds[1], true, "0"},
                                         Round{&kVernierKinds[2], true, "0"}),
                         [](const testing::TestParamInfo<Round>& info) {
                             // Gives names such as Divisions10WithAZeroError; the suffix keeps the
                             // two rounds of one vernier apart, as test names must be unique.
                             return "Divisions" + std::to_string(info.param.kind->divisions) +
                                    (info.param.with_zero_error ? "WithAZeroError" : "");
                         });

}  // namespace
}  // namespace vm::test
