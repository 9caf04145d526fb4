// The practice vernier dragged with the mouse in a setting problem, as the
// lessons' exercises take it: held anywhere over the scale, it moves a
// division a pixel by the slow key's steps, and stops where the keys stop,
// at 0 mm and at the highest reading.
#include <gtest/gtest.h>

#include <algorithm>

#include "lesson_vernier/lesson_two_support.h"
#include "practice/practice_support.h"
#include "practice/practice_text.h"
#include "support/live_run.h"

namespace vm::test {
namespace {

// Each row: a drag in pixels from where the row before left the vernier.
constexpr int kDragWalk[] = {73, -1, 700, -25, -2000, 4};

TEST(PracticeDrag, TheVernierMovesADivisionAPixelWithinTheKeysLimits) {
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        Runner runner;
        std::string keys = menu_key(kind, false) + keys_past_the_reading_problems() + keys_to_reading(kind, 0);
        int reading = 0;
        std::vector<int> expected;
        for (int pixels : kDragWalk) {
            reading = std::clamp(reading + kind.step() * pixels, 0, kind.highest());
            expected.push_back(reading);
            keys += vernier_drag(pixels) + "<snap drag" + std::to_string(expected.size()) + ">";
        }
        RunResult r = runner.run(keys, {"--oefenen"});
        ASSERT_EQ(r.status, 0) << r.standard_error;
        for (size_t i = 0; i < expected.size(); ++i) {
            Image seen = read_png(runner.snapshots() / ("drag" + std::to_string(i + 1) + ".png"));
            EXPECT_EQ(reading_seen(kind, seen), expected[i]) << "after the drag of " << kDragWalk[i] << " pixels";
        }
    }
}

// A setting problem answered with the mouse alone, on each vernier, is
// judged right: every reading is a whole number of pixels away.
TEST(PracticeDrag, SetsAnyReadingWithTheMouseAlone) {
    for (const VernierKind& kind : kVernierKinds) {
        SCOPED_TRACE(kind.name);
        Runner runner;
        LiveRun run(runner, {"--oefenen"});
        run.type(menu_key(kind, false) + keys_past_the_reading_problems());
        Snapshot asked = run.snap("asked");
        std::string line = row_text(asked, 14);
        ASSERT_EQ(line.rfind("  Zet de nonius op ", 0), 0u) << line;
        float millimetres = std::stof(line.substr(19));
        int measure = static_cast<int>(millimetres * 100 + 0.5f);
        int from = reading_seen(kind, read_png(run.snapshots() / "asked.png"));
        run.type(vernier_drag((measure - from) / kind.step()) + " ");
        Snapshot judged = run.snap("judged");
        EXPECT_EQ(row_text(judged, 14), "  Dat is goed.") << "asked " << measure << ", from " << from;
        EXPECT_EQ(row_text(judged, 16), "  De nonius staat op " + reading_text(kind, measure) + " mm.");
    }
}

}  // namespace
}  // namespace vm::test
