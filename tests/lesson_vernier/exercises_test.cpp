// The three exercises of lesson 2, each answered right and wrong by a pupil
// who reads every problem off the screen, once with the cursor keys and once
// with the mouse, which must be judged alike.
#include <gtest/gtest.h>

#include <functional>

#include "lesson_vernier/pupil.h"

namespace vm::test {
namespace {

// Which of the ten problems the pupil gets wrong.
constexpr bool kWrong[10] = {false, true, false, false, true, false, false, false, false, true};

// A reading in tenths as the standard number form writes it: 24.3, 1, .9.
std::string reading(int tenths) {
    std::string whole = tenths >= 10 ? std::to_string(tenths / 10) : "";
    return " " + (tenths % 10 ? whole + "." + std::to_string(tenths % 10) : whole) + " ";
}

// Ten problems: `answer(i, right)` answers problem i and checks what it
// asked and where the vernier stood; `judged(feedback, answer, right)`
// checks the feedback screen; then the counter and the click to go on.
// After the tenth the counter is gone and the lesson goes on.
void ten_problems(LessonTwoRun& l, const std::function<Answer(int, bool)>& answer,
                  const std::function<void(const Snapshot&, const Answer&, bool)>& judged) {
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("problem " + std::to_string(i));
        bool right = !kWrong[i - 1];
        Answer a = answer(i, right);
        Snapshot s = l.pupil.look();
        judged(s, a, right);
        EXPECT_EQ(line(s, 12, 60, 78), "Nog " + number(10 - i) + " som(men).");
        l.pupil.click();
    }
    EXPECT_EQ(line(l.pupil.look(), 12, 60, 78), "");
}

// The pupil answers with the cursor keys (false) or with the mouse (true).
class AnsweredBy : public testing::TestWithParam<bool> {};
std::string input_name(const testing::TestParamInfo<bool>& info) { return info.param ? "Mouse" : "Keys"; }
using ZeroMarkExercise = AnsweredBy;
using WholeMillimetreExercise = AnsweredBy;
using TenthsExercise = AnsweredBy;

TEST_P(ZeroMarkExercise, JudgesWhereThePupilSetTheVernierAgainstTheTargetOnTheScreen) {
    LessonTwoRun l;
    l.pupil.by_mouse = GetParam();
    l.run.type(keys_to_zero_mark_problems());
    int previous = 0;
    auto answer = [&](int, bool right) {
        Answer a = l.pupil.zero_mark_problem(right);
        EXPECT_NE(a.asked, previous) << "no target follows itself, and the first is never 0";
        previous = a.asked;
        EXPECT_EQ(a.vernier, 10 * a.given) << "the vernier's zero mark stands at 18 + reading, alone";
        return a;
    };
    ten_problems(l, answer, [](const Snapshot& s, const Answer& a, bool right) {
        if (right) {
            EXPECT_EQ(line(s, 14, 3), "Helemaal goed.");
            EXPECT_EQ(line(s, 16, 3), "Ga zo door.");
            EXPECT_EQ(line(s, 18, 3), "");
        } else {
            EXPECT_EQ(line(s, 14, 3), "Jij moest      : " + number(a.asked) + "mm. aanwijzen,");
            EXPECT_EQ(line(s, 16, 3), "maar jij wijst : " + number(a.given) + " mm. aan.");
            EXPECT_EQ(line(s, 18, 3), "Dat is dus fout ! ! !.");
            EXPECT_EQ(line(s, 20, 3), "Probeer nu de volgende maar. Succes.");
        }
        EXPECT_EQ(line(s, 24, 3), "Volgende maat ? Klik dan in verder.");
    });
    EXPECT_EQ(line(l.pupil.look(), 14, 3), "In het vorige deel moest je de nonius nul steeds gelijk");
}

TEST_P(WholeMillimetreExercise, JudgesTheNumberChosenOnTheStripAgainstTheVernierShown) {
    LessonTwoRun l;
    l.pupil.by_mouse = GetParam();
    l.run.type(keys_to_whole_mm_problems());
    int previous = 5;
    auto answer = [&](int, bool right) {
        Answer a = l.pupil.whole_mm_problem(right);
        EXPECT_GE(a.vernier, 0) << "the vernier should stand alone under the scale";
        EXPECT_LT(a.vernier, 390);
        EXPECT_NE(a.vernier, previous);
        previous = a.vernier;
        return a;
    };
    ten_problems(l, answer, [](const Snapshot& s, const Answer& a, bool right) {
        if (right) {
            EXPECT_EQ(line(s, 18, 3), "");
            EXPECT_EQ(line(s, 20, 3), "De nonius staat nu inderdaad op " + number(a.asked) + " mm.");
        } else {
            EXPECT_EQ(line(s, 18, 3), "Dat is helaas fout. De nonius staat nu op :" + number(a.asked) + " mm.");
            EXPECT_EQ(line(s, 20, 3), "En jij denkt dat het " + number(a.given) + " mm. is.");
            EXPECT_EQ(line(s, 22, 3), "Volgende meer succes.");
        }
        EXPECT_EQ(line(s, 24, 25), "Verder ? Klik dan in verder.");
    });
    EXPECT_EQ(line(l.pupil.look(), 14, 3), "Nu zullen we bekijken hoe je op 0.1 mm. moet aflezen.");
}

TEST_P(TenthsExercise, JudgesTheReadingSetToATenthAgainstTheTargetOnTheScreen) {
    LessonTwoRun l;
    l.pupil.by_mouse = GetParam();
    l.run.type(keys_to_tenths_problems());
    l.pupil.vernier = 243;
    auto answer = [&](int, bool right) {
        Answer a = l.pupil.tenths_problem(right);
        EXPECT_GE(a.asked, 10);
        EXPECT_LE(a.asked, 399);
        EXPECT_NE(a.asked, 234);
        EXPECT_EQ(a.vernier, a.given) << "the wide image should put the zero mark at 18 + reading, alone";
        return a;
    };
    ten_problems(l, answer, [](const Snapshot& s, const Answer& a, bool right) {
        if (right) {
            EXPECT_EQ(line(s, 14, 3), "Dat is goed.");
            EXPECT_EQ(line(s, 17, 3), "De nonius staat nu op : " + reading(a.asked) + " mm.");
            EXPECT_EQ(line(s, 20, 3), "Ga zo door !");
        } else {
            EXPECT_EQ(line(s, 14, 3), "Dat is niet goed.");
            EXPECT_EQ(line(s, 16, 3), "Je moet :" + reading(a.asked) + " mm. aanwijzen, maar jij zette de nonius");
            EXPECT_EQ(line(s, 18, 3), "op : " + reading(a.given) + " mm.");
        }
        EXPECT_EQ(line(s, 24, 3), "Volgende maat ? Klik dan in verder.");
    });
    EXPECT_EQ(line(l.pupil.look(), 2, 2, 80), "Behaalde resultaten over leren aflezen van de nonius.");
}

INSTANTIATE_TEST_SUITE_P(Input, ZeroMarkExercise, testing::Bool(), input_name);
INSTANTIATE_TEST_SUITE_P(Input, WholeMillimetreExercise, testing::Bool(), input_name);
INSTANTIATE_TEST_SUITE_P(Input, TenthsExercise, testing::Bool(), input_name);

// The vernier of part 3 stays where its wide image lies wholly on the
// screen, 0.9 mm to 40.2 mm; a fast step up never takes it below 1.0 mm.
// Each row: the keys typed from where the last row left it, and where the
// vernier stands then.
struct EdgeStep {
    const char* keys;
    int position;
};

constexpr EdgeStep kEdgeWalk[] = {
    {"", 243},
    {"<up>", 233},
    {"<up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up><up>", 13},
    {"<left><left><left><left><left><left>", 9},
    {"<up>", 9},
    {"<right><right><right><right><right><right><right><right><right><right><right>", 20},
    {"<up>", 10},
    {"<right><right><right><right><right><right><right><right><right>", 19},
    {"<up>", 19},
    {"<down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down>"
     "<down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down><down>"
     "<down><down><down><down>",
     399},
    {"<right><right><right><right><right>", 402},
    {"<left><left><left><left><left><left><left><left><left><left>", 392},
    {"<down>", 402},
    {"<left><left><left><left><left><left><left><left><left>", 393},
    {"<down>", 393},
};

TEST(TenthsExerciseEdges, TheVernierStopsWhereItsWideImageMeetsTheScreensEdges) {
    LessonTwoRun l;
    l.run.type(keys_to_tenths_problems());
    for (const EdgeStep& step : kEdgeWalk) {
        SCOPED_TRACE(std::string("after \"") + step.keys + "\"");
        l.pupil.type(step.keys);
        l.pupil.look();
        EXPECT_EQ(vernier_position(l.pupil.seen(), l.picture), step.position);
    }
}

// Dragged with the mouse, it stops at the same edges and moves a tenth a
// pixel. Each row: the drag from where the last row left it (in strokes of
// their own), and where the vernier stands then.
struct DragStep {
    int tenths;
    int position;
};

constexpr DragStep kDragWalk[] = {{0, 243}, {-300, 9}, {-1, 9}, {700, 402}, {-5, 397}, {2, 399}, {-156, 243}};

TEST(TenthsExerciseEdges, ADraggedVernierStopsAtTheSameEdgesAndMovesATenthAPixel) {
    LessonTwoRun l;
    l.run.type(keys_to_tenths_problems());
    for (const DragStep& step : kDragWalk) {
        SCOPED_TRACE("after a drag of " + std::to_string(step.tenths));
        l.pupil.type(vernier_drag(step.tenths));
        l.pupil.look();
        EXPECT_EQ(vernier_position(l.pupil.seen(), l.picture), step.position);
    }
}

}  // namespace
}  // namespace vm::test
