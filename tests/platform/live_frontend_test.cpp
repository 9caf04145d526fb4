// The real-time front ends' shared rules: when the display is shown, how
// long pauses last, the type-ahead buffer, the end of the program.
#include "platform/live_frontend.h"

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "services/control.h"

namespace vm {
namespace {

using namespace std::chrono_literals;

// A front end whose input comes from the test and whose showing is recorded.
class RecordingFrontend : public LiveFrontend {
public:
    using LiveFrontend::LiveFrontend;
    bool graphics_capable() const override { return true; }
    void beep() override {}

    std::vector<Clock::time_point> shown;
    std::vector<KeyPress> arriving;
    bool closing = false;

protected:
    void wait_for_input(Clock::time_point deadline) override {
        for (KeyPress key : arriving) push_key(key);
        if (closing) end_program();
        if (arriving.empty() && !closing) std::this_thread::sleep_until(deadline);
        arriving.clear();
    }
    void show() override { shown.push_back(Clock::now()); }
};

TEST(LiveFrontend, ShowsAChangedDisplayAtTheNextPollAndAnUnchangedOneNotAgain) {
    Display display;
    RecordingFrontend frontend(display);
    frontend.poll_key();
    ASSERT_EQ(frontend.shown.size(), 1u);
    for (int i = 0; i < 30; ++i) frontend.poll_key();
    EXPECT_EQ(frontend.shown.size(), 1u) << "an unchanged display was shown again";
    std::this_thread::sleep_for(20ms);  // past one frame interval
    display.touch();
    frontend.poll_key();
    EXPECT_EQ(frontend.shown.size(), 2u) << "a change was not shown at the next poll";
}

TEST(LiveFrontend, PacedPresentsKeepTheirDistanceAndUnpacedOnesShowAtOnce) {
    Display display;
    RecordingFrontend frontend(display);
    for (int i = 0; i < 4; ++i) {
        display.touch();  // a new frame, which must not be shown before its time
        frontend.present(0.05);
    }
    ASSERT_EQ(frontend.shown.size(), 4u);
    for (size_t i = 1; i < frontend.shown.size(); ++i) EXPECT_GE(frontend.shown[i] - frontend.shown[i - 1], 49ms);
    auto before = LiveFrontend::Clock::now();
    frontend.present(0);
    EXPECT_LT(frontend.shown.back() - before, 20ms);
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

}  // namespace
}  // namespace vm
