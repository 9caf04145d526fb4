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
// are recorded. A wait for input alone returns at once, as if an event had
// come that brought no key.
class RecordingFrontend : public LiveFrontend {
public:
    using LiveFrontend::LiveFrontend;
    bool graphics_capable() const override { return true; }
    void beep() override {}

    std::vector<Clock::time_point> shown;
    std::vector<uint64_t> shown_generations;
    std::vector<Clock::time_point> deadlines;  // of every wait that had time to wait
    std::vector<KeyPress> arriving;
    std::optional<KeyPress> coming;  // arrives during the first wait that has time to wait
    bool closing = false;
    Clock::time_point blinks_at = kNoDeadline;

protected:
    void wait_for_input(Clock::time_point deadline) override {
        bool waits = deadline > Clock::now();
        if (waits) deadlines.push_back(deadline);
        if (waits && coming) arriving.push_back(*std::exchange(coming, std::nullopt));
        for (KeyPress key : arriving) push_key(key);
        if (closing) end_program();
        if (arriving.empty() && !closing && deadline != kNoDeadline) std::this_thread::sleep_until(deadline);
        arriving.clear();
    }
    Clock::time_point stale_at() const override { return blinks_at; }
    void show() override {
        shown.push_back(Clock::now());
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
// more), taken away, a key poll, drawn a step further. Only drawn frames are
// shown, each once and a clock step after the one before; a frame whose
// pause a busy machine held off past its step is rightly not shown at all,
// so the chevron runs until four have been.
TEST(LiveFrontend, AFrameDrawnRightAfterOneIsTakenAwayIsShownOnceAClockStepAndNeverTheGapBetween) {
    Display display;
    RecordingFrontend frontend(display);
    std::vector<uint64_t> drawn;
    for (int frame = 0; frame < 100 && frontend.shown.size() < 4; ++frame) {
        display.touch();
        drawn.push_back(display.generation());
        uint64_t start = ticks_at(frontend.microseconds_since_midnight());
        while (ticks_at(frontend.microseconds_since_midnight()) == start) {
        }
        display.touch();
        frontend.poll_key();
    }
    ASSERT_EQ(frontend.shown.size(), 4u);
    for (size_t i = 0; i < frontend.shown_generations.size(); ++i) {
        uint64_t shown = frontend.shown_generations[i];
        EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), shown) != drawn.end()) << "a frame without the chevron";
        if (i > 0) EXPECT_GT(shown, frontend.shown_generations[i - 1]) << "a frame shown twice";
    }
    // Each frame after the first waited for a step of its own: at least two whole steps for four.
    EXPECT_GE(frontend.shown.back() - frontend.shown.front(), 109ms) << "frames closer than a clock step";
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
    EXPECT_TRUE(ticks_at(second) == ticks_at(first) + 1 || ticks_at(second) == ticks_at(first))
        << "the wait went past the next step";
    uint64_t third = frontend.microseconds_since_midnight();
    EXPECT_GT(ticks_at(third), ticks_at(first)) << "two waits in a row did not reach the next step";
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
        if (loop.blinking) frontend.blinks_at = LiveFrontend::Clock::now() + 10s;
        frontend.coming = KeyPress{'x', 0};
        if (loop.key_wait) {
            EXPECT_EQ(frontend.wait_key().character, 'x');
        } else {
            while (!frontend.poll_key())
                if (loop.reads_clock) frontend.microseconds_since_midnight();
        }
        ASSERT_EQ(frontend.deadlines.size(), 1u) << "not one wait, ended by the key";
        if (loop.until_next_step) {
            EXPECT_LE(frontend.deadlines[0], LiveFrontend::Clock::now() + 60ms) << "not until the next clock step";
        } else {
            EXPECT_EQ(frontend.deadlines[0], frontend.blinks_at) << "not for input and the blink alone";
        }
    }
}

TEST(LiveFrontend, AChangeTheProgramKeepsDrawingOverIsShownAfterAFrameInterval) {
    Display display;
    RecordingFrontend frontend(display);
    auto end = LiveFrontend::Clock::now() + 50ms;
    // At least a few rounds, however long a busy machine holds the test off.
    for (int round = 0; LiveFrontend::Clock::now() < end || round < 3; ++round) {
        display.touch();
        frontend.poll_key();
    }
    EXPECT_GE(frontend.shown.size(), 1u);
    EXPECT_LE(frontend.shown.size(), 4u);
}

TEST(LiveFrontend, PacedPresentsKeepTheirPaceAndUnpacedOnesShowAtOnce) {
    Display display;
    RecordingFrontend frontend(display);
    auto start = LiveFrontend::Clock::now();
    for (int i = 0; i < 4; ++i) {
        display.touch();  // a new frame, which must not be shown before its time
        frontend.present(0.05);
    }
    ASSERT_EQ(frontend.shown.size(), 4u);
    for (size_t i = 0; i < frontend.shown.size(); ++i)
        EXPECT_GE(frontend.shown[i] - start, 50ms * static_cast<int>(i)) << "frame " << i << " came early";
    auto before = LiveFrontend::Clock::now();
    frontend.present(0);
    EXPECT_LT(frontend.shown.back() - before, 20ms);
}

TEST(LiveFrontend, PacedFramesFasterThanTheScreenKeepTheirPaceButAreShownAtMostOnceAFrameInterval) {
    Display display;
    RecordingFrontend frontend(display);
    auto start = LiveFrontend::Clock::now();
    for (int i = 0; i < 30; ++i) {
        display.touch();
        frontend.present(1.0 / 300);
    }
    auto took = LiveFrontend::Clock::now() - start;
    EXPECT_GE(took, 90ms);
    EXPECT_LT(took, 300ms);
    EXPECT_LE(frontend.shown.size(), 8u);
    for (size_t i = 1; i < frontend.shown.size(); ++i) EXPECT_GE(frontend.shown[i] - frontend.shown[i - 1], 16ms);
}

TEST(LiveFrontend, ACountedPauseLastsHalfAMillisecondAStep) {
    Display display;
    RecordingFrontend frontend(display);
    auto start = LiveFrontend::Clock::now();
    frontend.counted_pause(200);
    auto took = LiveFrontend::Clock::now() - start;
    EXPECT_GE(took, 100ms);
    EXPECT_LT(took, 500ms);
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
