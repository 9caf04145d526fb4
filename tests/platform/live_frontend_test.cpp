// The real-time front ends' shared rules: when the display is shown, how
// long the program's waits last, the type-ahead buffer, the end of the
// program, the statistics.
#include "platform/live_frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include "services/input/clock.h"
#include "services/control.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using namespace std::chrono_literals;

constexpr auto kNoDeadline = LiveFrontend::Clock::time_point::max();

// A front end whose input comes from the test and whose showing and waiting
// are recorded, on a clock of the test's own: it stands still while the
// program runs and moves to a wait's deadline when the wait has nothing to
// hand over, so that every figure is what the front end decided, however
// late a busy machine runs the test. A wait for input alone returns at
// once, as if an event had come that brought no key.
class RecordingFrontend : public LiveFrontend {
public:
    using LiveFrontend::LiveFrontend;
    bool graphics_capable() const override { return true; }
    void beep() override {}

    // 10:00:00 as the time of day.
    Clock::time_point clock = Clock::time_point{} + 10h;
    // The real clocks instead.
    bool real_time = false;
    // The clock step of the time of day at `t`.
    uint64_t tick_at(Clock::time_point t) const {
        return ticks_at(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count()));
    }

    std::vector<Clock::time_point> shown;
    std::vector<uint64_t> shown_generations;
    std::vector<Clock::time_point> deadlines;  // of every wait that had time to wait
    std::vector<KeyPress> arriving;
    std::optional<KeyPress> coming;  // arrives during the first wait that has time to wait
    bool closing = false;
    Clock::time_point blinks_at = kNoDeadline;

protected:
    Clock::time_point now() const override { return real_time ? Clock::now() : clock; }
    uint64_t time_of_day() const override {
        if (real_time) return LiveFrontend::time_of_day();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(clock.time_since_epoch()).count());
    }
    void wait_for_input(Clock::time_point deadline) override {
        bool waits = deadline > now();
        if (waits) deadlines.push_back(deadline);
        if (waits && coming) arriving.push_back(*std::exchange(coming, std::nullopt));
        for (KeyPress key : arriving) push_key(key);
        if (closing) end_program();
        if (arriving.empty() && !closing && deadline != kNoDeadline && waits) {
            if (real_time) std::this_thread::sleep_until(deadline);
            else clock = deadline;
        }
        arriving.clear();
    }
    Clock::time_point stale_at() const override { return blinks_at; }
    void show() override {
        shown.push_back(now());
        shown_generations.push_back(display_.generation());
    }
};

TEST(LiveFrontend, ShowsAChangedDisplayOnceTheProgramWaitsAndAnUnchangedOneNotAgain) {
    Display display;
    RecordingFrontend frontend(display);
    display.touch();
    frontend.poll_key();
    EXPECT_TRUE(frontend.shown.empty()) << "shown while the program was still drawing";
    frontend.poll_key();
    ASSERT_EQ(frontend.shown.size(), 1u) << "not shown when the program waited";
    for (int i = 0; i < 3; ++i) frontend.poll_key();
    EXPECT_EQ(frontend.shown.size(), 1u) << "an unchanged display was shown again";
    display.touch();
    frontend.poll_key();
    frontend.poll_key();
    EXPECT_EQ(frontend.shown.size(), 2u) << "a change was not shown when the program waited again";
}

// The running chevron of lesson 1: drawn, a tick pause (two clock reads or
// more), taken away, a key poll, drawn a step further. Each drawn frame is
// shown once, a clock step after the one before, and the gap between never.
TEST(LiveFrontend, AFrameDrawnRightAfterOneIsTakenAwayIsShownOnceAClockStepAndNeverTheGapBetween) {
    Display display;
    RecordingFrontend frontend(display);
    std::vector<uint64_t> drawn;
    for (int frame = 0; frame < 4; ++frame) {
        display.touch();
        drawn.push_back(display.generation());
        uint64_t start = ticks_at(frontend.microseconds_since_midnight());
        while (ticks_at(frontend.microseconds_since_midnight()) == start) {
        }
        display.touch();
        frontend.poll_key();
    }
    EXPECT_EQ(frontend.shown_generations, drawn) << "not each drawn frame once, or a gap shown";
    ASSERT_EQ(frontend.shown.size(), 4u);
    for (size_t i = 1; i < frontend.shown.size(); ++i)
        EXPECT_EQ(frontend.tick_at(frontend.shown[i]), frontend.tick_at(frontend.shown[i - 1]) + 1) << "frame " << i;
}

TEST(LiveFrontend, AClockReadRightAfterADrawingReturnsAtOnceAndTheNextWaitsForTheNextStep) {
    Display display;
    RecordingFrontend frontend(display);
    frontend.microseconds_since_midnight();
    display.touch();
    size_t waits = frontend.deadlines.size();
    uint64_t first = frontend.microseconds_since_midnight();
    EXPECT_EQ(frontend.deadlines.size(), waits) << "the read after a drawing waited";
    uint64_t second = frontend.microseconds_since_midnight();
    EXPECT_EQ(ticks_at(second), ticks_at(first) + 1) << "the wait did not end at the next step";
    EXPECT_EQ(second, microseconds_at_tick(ticks_at(first) + 1)) << "the wait went past the step's start";
    uint64_t third = frontend.microseconds_since_midnight();
    EXPECT_EQ(ticks_at(third), ticks_at(first) + 2) << "the next read did not wait for the step after";
}

// What a waiting loop's wait lasts for: only a loop that reads the clock
// waits for its next step; a loop of key polls alone, or a key wait, waits
// for input, or for a blink when the picture shown has one.
struct IdleLoop {
    const char* what;
    bool reads_clock;
    bool key_wait;
    bool blinking;
    bool until_next_step;
};

const IdleLoop kIdleLoops[] = {
    {"key polls", false, false, false, false},
    {"key polls with blinking", false, false, true, false},
    {"key polls and clock reads", true, false, false, true},
    {"key polls and clock reads with blinking", true, false, true, true},
    {"a key wait", false, true, false, false},
    {"a key wait with blinking", false, true, true, false},
};

TEST(LiveFrontend, AWaitingLoopWaitsForTheNextClockStepOnlyWhenItReadsTheClock) {
    for (const IdleLoop& loop : kIdleLoops) {
        SCOPED_TRACE(loop.what);
        Display display;
        RecordingFrontend frontend(display);
        // Far enough that the next clock step always comes first.
        if (loop.blinking) frontend.blinks_at = frontend.clock + 10s;
        frontend.coming = KeyPress{'x', 0};
        if (loop.key_wait) {
            EXPECT_EQ(frontend.wait_key().character, 'x');
        } else {
            while (!frontend.poll_key())
                if (loop.reads_clock) frontend.microseconds_since_midnight();
        }
        ASSERT_EQ(frontend.deadlines.size(), 1u) << "not one wait, ended by the key";
        if (loop.until_next_step) {
            EXPECT_EQ(frontend.tick_at(frontend.deadlines[0]), frontend.tick_at(frontend.clock) + 1)
                << "not until the next clock step";
            EXPECT_LE(frontend.deadlines[0], frontend.clock + 55ms) << "past the next clock step";
        } else {
            EXPECT_EQ(frontend.deadlines[0], frontend.blinks_at) << "not for input and the blink alone";
        }
    }
}

// Drawn over every millisecond for 50 ms, without a wait: shown each time a
// change has stood unshown for a frame interval (16.7 ms), so twice.
TEST(LiveFrontend, AChangeTheProgramKeepsDrawingOverIsShownAfterAFrameInterval) {
    Display display;
    RecordingFrontend frontend(display);
    const auto start = frontend.clock;
    for (int round = 0; round < 50; ++round, frontend.clock += 1ms) {
        display.touch();
        frontend.poll_key();
    }
    ASSERT_EQ(frontend.shown.size(), 2u);
    // The first change at 0 ms, shown at the first poll 16.7 ms later; the next at 18 ms, shown at 35 ms.
    EXPECT_EQ(frontend.shown[0] - start, 17ms);
    EXPECT_EQ(frontend.shown[1] - start, 35ms);
}

TEST(LiveFrontend, PacedPresentsKeepTheirPaceAndUnpacedOnesShowAtOnce) {
    Display display;
    RecordingFrontend frontend(display);
    const auto start = frontend.clock;
    for (int i = 0; i < 4; ++i) {
        display.touch();  // a new frame, which must not be shown before its time
        frontend.present(0.05);
    }
    ASSERT_EQ(frontend.shown.size(), 4u);
    for (size_t i = 0; i < frontend.shown.size(); ++i)
        EXPECT_EQ(frontend.shown[i] - start, 50ms * static_cast<int>(i)) << "frame " << i << " not at its time";
    frontend.clock += 1ms;
    display.touch();
    frontend.present(0);
    EXPECT_EQ(frontend.shown.back(), frontend.clock) << "an unpaced frame waited";
}

// 30 frames at 300 a second take their 29 paces, but the screen shows at most
// one a frame interval (16.7 ms): each frame shown is the first one a frame
// interval after the last shown, five in all (0, 20, 40, 60, 80 ms).
TEST(LiveFrontend, PacedFramesFasterThanTheScreenKeepTheirPaceButAreShownAtMostOnceAFrameInterval) {
    Display display;
    RecordingFrontend frontend(display);
    const auto start = frontend.clock;
    const auto pace = std::chrono::duration_cast<LiveFrontend::Clock::duration>(std::chrono::duration<double>(1.0 / 300));
    for (int i = 0; i < 30; ++i) {
        display.touch();
        frontend.present(1.0 / 300);
    }
    EXPECT_EQ(frontend.clock - start, 29 * pace) << "the frames did not keep their pace";
    ASSERT_EQ(frontend.shown.size(), 5u);
    for (size_t i = 0; i < frontend.shown.size(); ++i)
        EXPECT_EQ(frontend.shown[i] - start, 6 * static_cast<int>(i) * pace) << "frame shown " << i;
}

TEST(LiveFrontend, ACountedPauseLastsHalfAMillisecondAStep) {
    Display display;
    RecordingFrontend frontend(display);
    const auto start = frontend.clock;
    frontend.counted_pause(200);
    EXPECT_EQ(frontend.clock - start, 100ms);
}

TEST(LiveFrontend, TheTypeAheadBufferHoldsFifteenKeysLikeAPc) {
    Display display;
    RecordingFrontend frontend(display);
    for (int i = 0; i < 20; ++i) frontend.arriving.push_back(KeyPress{static_cast<uint8_t>('a' + i), 0});
    std::string typed;
    while (auto key = frontend.poll_key()) typed += static_cast<char>(key->character);
    EXPECT_EQ(typed, "abcdefghijklmno");
}

TEST(LiveFrontend, ClosingEndsTheProgramAtTheNextPollWaitOrClockRead) {
    Display display;
    for (int call = 0; call < 3; ++call) {
        RecordingFrontend frontend(display);
        frontend.closing = true;
        try {
            if (call == 0) frontend.poll_key();
            if (call == 1) frontend.wait_key();
            if (call == 2) frontend.microseconds_since_midnight();
            ADD_FAILURE() << "call " << call << " went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
    }
}

TEST(LiveFrontend, TheClockIsTheLocalTimeOfDay) {
    Display display;
    RecordingFrontend frontend(display);
    frontend.real_time = true;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long expected = (local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec;
    long seconds = static_cast<long>(frontend.microseconds_since_midnight() / 1000000);
    long difference = (seconds - expected + 86400) % 86400;
    EXPECT_TRUE(difference <= 1 || difference == 86399) << seconds << " against " << expected;
}

// The latency of a key is counted to the first frame that shows what it
// did; a key that did nothing gets no latency.
TEST(LiveFrontend, StatisticsTellWhenEachKeyCameWasTakenAndWasShownAndEveryFrame) {
    test::ScratchFolder folder;
    Display display;
    RecordingFrontend frontend(display);
    frontend.record_stats(std::make_unique<FrontendStats>(folder / "stats.txt"));
    frontend.arriving = {KeyPress{'a', 0}};
    ASSERT_TRUE(frontend.poll_key());
    frontend.poll_key();  // the key did nothing
    frontend.poll_key();  // the program waits: the display is shown
    frontend.arriving = {KeyPress{0, 72}};
    ASSERT_TRUE(frontend.poll_key());
    display.touch();
    frontend.poll_key();
    frontend.poll_key();
    std::ifstream in(folder / "stats.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        if (lines.back()[0] == "wake") lines.pop_back();  // the ends of waits, tested on their own
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(lines[0].begin(), lines[0].begin() + 4)),
              (std::vector<std::string>{"taken", "1", "97", "0"}));
    EXPECT_LE(std::stoll(lines[0][4]), std::stoll(lines[0][5])) << "taken before it came";
    EXPECT_EQ(lines[1][0], "frame") << "the first frame, when the program first waited";
    EXPECT_EQ((std::vector<std::string>(lines[2].begin(), lines[2].begin() + 4)),
              (std::vector<std::string>{"taken", "2", "0", "72"}));
    EXPECT_EQ(lines[3][0], "frame");
    EXPECT_EQ((std::vector<std::string>{lines[4][0], lines[4][1], lines[4][2]}),
              (std::vector<std::string>{"shown", "2", lines[3][1]}));
    EXPECT_GE(std::stoll(lines[4][2]), std::stoll(lines[2][4]));
}

}  // namespace
}  // namespace vm
