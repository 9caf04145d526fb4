// Where the practice verniers' marks stand, at every reading each can
// show (closed jaws with a zero error below 0 mm included): each mark
// within a pixel of its true place, and exactly the marks that truly line
// up on main-scale marks, so that no mark seems to line up that does not.
#include <gtest/gtest.h>

#include <cmath>

#include "practice/vernier_kind.h"

namespace vm {
namespace {

TEST(VernierMarks, AtEveryReadingOnlyTheTrueLineUpsStandOnMainScaleMarks) {
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        for (int reading = -30; reading <= kind.highest; reading += kind.step()) {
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

}  // namespace
}  // namespace vm
