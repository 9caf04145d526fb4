// Where the practice verniers' marks stand, at every reading each can
// show (closed jaws with a zero error below 0 mm included): each mark
// within a pixel of its true place, and exactly the marks that truly line
// up on main-scale marks, so that no mark seems to line up that does not.
#include <gtest/gtest.h>

#include <cmath>

#include "lesson_vernier/main_scale.h"
#include "practice/vernier_drawing.h"
#include "practice/vernier_kind.h"

namespace vm {
namespace {

TEST(VernierMarks, AtEveryReadingOnlyTheTrueLineUpsStandOnMainScaleMarks) {
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        for (int reading = -30; reading <= kind.highest(); reading += kind.step()) {
            VernierMarks marks = vernier_marks(kind, reading);
            ASSERT_EQ(marks.x.size(), static_cast<size_t>(kind.divisions + 1));
            EXPECT_EQ(marks.whole_millimetres, static_cast<int>(std::floor(reading / 100.0))) << reading;
            int nths = reading / kind.step() - kind.divisions * marks.whole_millimetres;
            EXPECT_EQ(marks.lined_up, nths) << reading;
            for (int k = 0; k <= kind.divisions; ++k) {
                double true_x = 18 + 10 * (reading / 100.0 + k * (kind.modulus - 1.0 / kind.divisions));
                EXPECT_LT(std::abs(marks.x[k] - true_x), 1.0) << reading << " mark " << k;
                // True line-ups: mark j, and with it the last mark when j is 0.
                bool lines_up = std::abs(true_x - std::round(true_x)) < 1e-6 && std::lround(true_x - 18) % 10 == 0;
                EXPECT_EQ((marks.x[k] - 18) % 10 == 0, lines_up) << reading << " mark " << k;
            }
        }
    }
}

// Each kind's highest reading follows from its geometry and the scale's
// length: there its last mark is compared with the scale's last mark, its
// zero a division short of the next millimetre, and its body on the screen.
TEST(VernierKinds, TheHighestReadingIsWhereTheLastMarkMeetsTheScalesEnd) {
    EXPECT_EQ(kVernierKinds[0].highest(), 4190);
    EXPECT_EQ(kVernierKinds[1].highest(), 2195);
    EXPECT_EQ(kVernierKinds[2].highest(), 1198);
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(fits_the_screen(kind));
        VernierMarks top = vernier_marks(kind, kind.highest());
        EXPECT_EQ(compared_millimetre(kind, top, kind.divisions), kLastScaleMillimetre) << "the last mark";
        EXPECT_LE(top.x.back() + kBodyMargin, 639) << "the body leaves the screen";
        VernierMarks bottom = vernier_marks(kind, -kLargestZeroError);
        EXPECT_GE(bottom.x.front() - kBodyMargin, 0) << "the body leaves the screen";
        VernierMarks beyond = vernier_marks(kind, kind.highest() + kind.step());
        EXPECT_GT(compared_millimetre(kind, beyond, kind.divisions), kLastScaleMillimetre) << "a division more fits";
        EXPECT_GE(kind.measures(), kFewestMeasures);
    }
}

// A vernier that cannot fit is refused: a 1/100 mm one of 100 divisions
// spans 99 mm, more than the 61 mm scale; others fail on one rule each.
struct Misfit {
    const char* why;
    VernierKind kind;
};

TEST(VernierKinds, OneThatDoesNotFitTheScaleOrTheScreenIsRefused) {
    const Misfit misfits[] = {
        {"1/100 mm over 99 mm: longer than the scale", {"1/100 mm", 100, 1, 2, 10}},
        {"1/20 mm over 59 mm: too few measures", {"1/20 mm", 20, 3, 2, 2}},
        {"1/30 mm: no whole hundredths", {"1/30 mm", 30, 1, 2, 3}},
        {"figures not on marks", {"1/20 mm", 20, 2, 2, 3}},
    };
    for (const Misfit& misfit : misfits) EXPECT_FALSE(fits_the_screen(misfit.kind)) << misfit.why;
    EXPECT_LT(misfits[0].kind.highest(), 0) << "its rounds' range would lie below zero";
}

}  // namespace
}  // namespace vm
