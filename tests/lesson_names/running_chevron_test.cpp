// The tour steps' running chevrons, watched frame by frame: the front end
// notes which pixels are lit when the lesson reads the clock in a frame's
// tick pause (the chevron is drawn then) and when it polls the keyboard (the
// chevron has just been removed).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "lesson_names/parts_tour.h"
#include "services/services.h"
#include "support/caliper_picture.h"

namespace vm {
namespace {

constexpr uint64_t kDayMicroseconds = 86400000000ull;

using Pixels = std::vector<int>;  // y × 640 + x of the lit pixels of the picture area, in order

Pixels lit_pixels(const Display& display) {
    Pixels p;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; ++x)
            if (display.pixel(x, y)) p.push_back(y * 640 + x);
    return p;
}

class ChevronWatch : public Frontend {
public:
    ChevronWatch(const Display& display, long space_at_poll, double clock_seconds = 10000)
        : display_(display), space_at_(space_at_poll), now_(static_cast<uint64_t>(clock_seconds * 1e6)) {}

    bool graphics_capable() const override { return true; }
    std::optional<KeyPress> poll_key() override {
        now_ += 1000;
        polls.push_back({lit(), ticks_at(now_ % kDayMicroseconds)});
        in_frame_ = false;
        if (static_cast<long>(polls.size()) == space_at_) return KeyPress{' ', 0};
        return std::nullopt;
    }
    KeyPress wait_key() override { throw std::logic_error("the tour never waits for a key"); }
    uint64_t microseconds_since_midnight() override {
        now_ += 1000;
        if (++reads_ > 100000000) throw std::runtime_error("the clock is read forever");
        if (!in_frame_) shown.push_back(lit());
        in_frame_ = true;
        return now_ % kDayMicroseconds;
    }
    void counted_pause(long) override {}
    void present(double) override {}
    void beep() override {}

    struct Poll {
        Pixels lit;
        uint64_t tick;
    };
    std::vector<Pixels> shown;  // at each frame's tick pause
    std::vector<Poll> polls;

private:
    Pixels lit() const { return lit_pixels(display_); }

    const Display& display_;
    long space_at_;
    uint64_t now_;
    long reads_ = 0;
    bool in_frame_ = false;
};

// One tour step on a cleared lesson screen, ended by the space bar at the
// given poll.
struct TourRun {
    TourRun(int part, long space_at_poll, double clock_seconds = 10000) : watch(display, space_at_poll, clock_seconds) {
        sv.screen.set_mode(2);
        tour_step(sv, tour_steps()[part]);
    }
    // What the chevron added to the screen in frame i.
    Pixels chevron(size_t i) const {
        const Pixels& shown = watch.shown.at(i);
        const Pixels& removed = watch.polls.at(i).lit;
        Pixels c;
        std::set_difference(shown.begin(), shown.end(), removed.begin(), removed.end(), std::back_inserter(c));
        return c;
    }
    int leftmost(size_t i) const {
        int x = 640;
        for (int p : chevron(i)) x = std::min(x, p % 640);
        return x;
    }
    Pixels lit_now() const { return lit_pixels(display); }
    std::vector<Pixels> chevrons() const {
        std::vector<Pixels> all;
        for (size_t i = 0; i < watch.shown.size(); ++i) all.push_back(chevron(i));
        return all;
    }

    Display display;
    ChevronWatch watch;
    Settings settings;
    Services sv{display, watch, settings};
};

struct Cycle {
    int part;
    const char* name;
    size_t frames;
    bool crosses_its_marker = false;
};

constexpr Cycle kCycles[] = {
    {0, "Vaste bek", 126, true}, {1, "Binnenbekken", 116}, {3, "Dieptemaat", 74}, {4, "Losse bek", 89}, {5, "Nonius", 86},
};

TEST(RunningChevron, RunsItsCycleOfFramesAgainAndAgainFromTheTitleBoxUntilTheSpaceBar) {
    for (const Cycle& c : kCycles) {
        const long polls = static_cast<long>(c.frames + 7);
        TourRun run(c.part, polls);
        ASSERT_EQ(run.watch.polls.size(), static_cast<size_t>(polls)) << c.name << ": the space ends the step";
        ASSERT_EQ(run.watch.shown.size(), run.watch.polls.size()) << c.name << ": one poll a frame";
        const std::vector<Pixels> frames = run.chevrons();
        for (size_t i = 0; i + c.frames < frames.size(); ++i)
            EXPECT_EQ(frames[i], frames[i + c.frames]) << c.name << " frame " << i;
        for (size_t period = 1; period < c.frames; ++period) {
            bool repeats = true;
            for (size_t i = 0; i + period < frames.size() && repeats; ++i) repeats = frames[i] == frames[i + period];
            EXPECT_FALSE(repeats) << c.name << " would already repeat after " << period << " frames";
        }
    }
}

// At its path's end the fixed jaw's chevron runs over the corner and the
// arrowhead of its own marker and takes pixels of them away; the restore of
// the picture area after the step puts everything back.
bool subset(const Pixels& part, const Pixels& whole) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

TEST(RunningChevron, LeavesNoStrokeBehindAndTheMarkerWholeExceptWhereItCrossesIt) {
    for (const Cycle& c : kCycles) {
        TourRun run(c.part, static_cast<long>(c.frames + 3));
        const Pixels& before_first_frame = run.watch.polls.front().lit;
        for (size_t i = 0; i < run.watch.polls.size(); ++i) {
            EXPECT_TRUE(subset(run.watch.polls[i].lit, before_first_frame)) << c.name << " after frame " << i;
            EXPECT_FALSE(run.chevron(i).empty()) << c.name << " frame " << i;
        }
        if (c.crosses_its_marker)
            EXPECT_TRUE(subset(run.lit_now(), before_first_frame)) << c.name;
        else
            EXPECT_EQ(run.lit_now(), before_first_frame) << c.name;
    }
}

TEST(RunningChevron, ASpaceWaitingWhenTheStepBeginsEndsItAfterExactlyOneFrame) {
    for (const Cycle& c : kCycles) {
        TourRun waiting(c.part, 1);
        EXPECT_EQ(waiting.watch.shown.size(), 1u) << c.name;
        EXPECT_EQ(waiting.watch.polls.size(), 1u) << c.name;
        EXPECT_FALSE(waiting.chevron(0).empty()) << c.name << ": the one frame shows the chevron";
        EXPECT_EQ(waiting.lit_now(), waiting.watch.polls[0].lit) << c.name << ": and takes it away";
    }
}

TEST(RunningChevron, EachFrameLastsOneClockStep) {
    for (const Cycle& c : kCycles) {
        TourRun run(c.part, 40);
        for (size_t i = 1; i < run.watch.polls.size(); ++i)
            EXPECT_EQ(run.watch.polls[i].tick, run.watch.polls[i - 1].tick + 1) << c.name << " frame " << i;
    }
}

TEST(RunningChevron, GoesOnWhenTheClockPassesMidnight) {
    TourRun run(0, 60, 86400 - 1.0);  // about 18 frames before midnight
    EXPECT_EQ(run.watch.polls.size(), 60u);
    EXPECT_LT(run.watch.polls.back().tick, run.watch.polls.front().tick) << "the clock has started again from 0";
}

TEST(RunningChevron, TheFixedJawsLastStretchMovesInHalfPixelsDrawnRoundedHalfToEven) {
    TourRun run(0, 126);
    // Stretch 5 follows 15 + 10 + 72 + 22 frames: x = 59, 58.5, 58, 57.5, 57, 56.5, 56.
    const int expected[] = {59, 58, 58, 58, 57, 56, 56};
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(run.leftmost(119 + k), expected[k]) << "position " << 59 - 0.5 * k;
}

// The caliper picture leaves the tour's titles, boxes, markers and chevrons
// on black ground, so that they read clearly; the markers end next to their
// parts, not on them.
TEST(PartsTour, DrawsOnlyWhereTheCaliperPictureIsBlack) {
    Display picture;
    test::show_caliper_picture(picture, test::caliper_picture_file());
    for (size_t part = 0; part < tour_steps().size(); ++part) {
        const TourStep& step = tour_steps()[part];
        TourRun run(static_cast<int>(part), 130);
        Pixels drawn = run.watch.polls.front().lit;  // title, box and marker
        for (const Pixels& chevron : run.chevrons()) drawn.insert(drawn.end(), chevron.begin(), chevron.end());
        const int title_right = 312 + 8 * static_cast<int>(step.title.size()) - 1;  // the title's cells, row 10
        for (int y = 72; y <= 79; ++y)
            for (int x = 312; x <= title_right; ++x) drawn.push_back(y * 640 + x);
        int covered = 0;
        for (int p : drawn) covered += picture.pixel(p % 640, p / 640) != 0;
        EXPECT_EQ(covered, 0) << step.title;
    }
}

}  // namespace
}  // namespace vm
