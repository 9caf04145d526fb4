// velmorante --record FILE.gif through the headless runner: every frame the
// program waits on, with its duration in virtual time, as an animated GIF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/gif_frames.h"
#include "support/images.h"
#include "support/runner.h"
#include "support/screen_reading.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr double kClockStepsPerSecond = 1193182.0 / 65536.0;
constexpr ScreenPlace kWholeRecording{0, 0, 640, 200};

class Recording : public testing::Test {
protected:
    void SetUp() override { runner.install_class_files(); }

    GifAnimation record(const std::string& keys) {
        RunResult r = runner.run(keys, {"--record", "run.gif"});
        EXPECT_EQ(r.status, 0) << r.standard_error;
        return read_gif(runner.folder() / "run.gif");
    }
    Image snap(const std::string& name) const { return widened(read_png(runner.snapshots() / (name + ".png")), 640); }

    Runner runner;
};

// The longest stretch of frames that each last one clock step: 5 or 6 hundredths.
struct Stretch {
    size_t first = 0, count = 0;
    int hundredths = 0;
};

Stretch longest_clock_step_stretch(const GifAnimation& gif) {
    Stretch best, now;
    for (size_t i = 0; i < gif.frames.size(); ++i) {
        int d = gif.frames[i].hundredths;
        if (d == 5 || d == 6) {
            if (now.count == 0) now = {i, 0, 0};
            ++now.count;
            now.hundredths += d;
            if (now.count > best.count) best = now;
        } else {
            now = {};
        }
    }
    return best;
}

// The menu for a second, "1", both introduction screens for a second, then
// the tour's running chevron for about five seconds before the script is
// used up and the runner's 30 idle seconds begin.
TEST_F(Recording, OfLessonOnesTourHasAFrameEveryClockStepAndStartsAndEndsAsTheSnapshots) {
    GifAnimation gif = record("<wait 18><snap start>" + kStartLessonOne + "<wait 18><space><wait 18><space>" +
                              expect("V A S T E - B E K.") + "<wait 91>");
    EXPECT_EQ(gif.width, 640);
    EXPECT_EQ(gif.height, 200);
    EXPECT_LE(gif.colours, 16);
    EXPECT_EQ(gif.loops, 0);
    ASSERT_GE(gif.frames.size(), 3u);

    EXPECT_TRUE(gif.frames.front().picture.rgb == snap("start").rgb) << "the first frame is not the menu's snapshot";
    EXPECT_TRUE(gif.frames.back().picture.rgb == snap("final").rgb) << "the last frame is not the final snapshot";

    // The chevron steps on with the clock from then on: every frame a step,
    // or two where a half-pixel step draws the same picture.
    Stretch chevron = longest_clock_step_stretch(gif);
    EXPECT_GE(chevron.count, 100u);
    double expected = chevron.count * 100 / kClockStepsPerSecond;
    EXPECT_NEAR(chevron.hundredths, expected, 1.0) << chevron.count << " frames";
    size_t tour_start = 3;  // the menu and the two introduction screens
    for (size_t i = tour_start; i + 1 < gif.frames.size(); ++i)
        EXPECT_GE(gif.frames[i].hundredths, 5) << "frame " << i << " is shorter than a clock step";
    // Three screens of a second each (18 clock steps), then the tour's 91
    // steps and the runner's 30 seconds.
    for (size_t i = 0; i < tour_start; ++i) EXPECT_NEAR(gif.frames[i].hundredths, 1800 / kClockStepsPerSecond, 1.0);
    EXPECT_NEAR(gif.total_hundredths(), (3 * 18 + 91) * 100 / kClockStepsPerSecond + 3000, 10);
}

// Lesson 2's first screen: the space bar with the arrow beside VERDER shows
// "Pijl beter plaatsen !" for a tenth of a second, which no snapshot catches.
TEST_F(Recording, ShowsLessonTwosMissMessageForAsLongAsItStands) {
    GifAnimation gif =
        record("<wait 18>" + kStartLessonTwo + "<wait 18><space><wait 18>" + expect(kLessonTwoFirstScreen) + "<snap after>");
    auto message_at = [&](size_t i) {
        std::vector<std::string> rows = screen_rows(gif.frames.at(i).picture, kWholeRecording);
        return rows.at(8).find("Pijl beter") != std::string::npos &&
               rows.at(10).find("plaatsen !") != std::string::npos;
    };
    std::vector<size_t> with_message;
    for (size_t i = 0; i < gif.frames.size(); ++i)
        if (message_at(i)) with_message.push_back(i);
    ASSERT_EQ(with_message.size(), 1u) << "frames showing the miss message";
    int shown = gif.frames[with_message[0]].hundredths;
    EXPECT_GE(shown, 10);  // clock.pause(0.1): two or three clock steps
    EXPECT_LE(shown, 17);
    EXPECT_EQ(runner.snapshot("after").rows.at(8).find("Pijl"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
