// What the window costs while the program waits, counted from its
// statistics (--stats): woken for the blink's edges where text blinks, never
// where nothing changes, at once by a key, and each picture shown once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/window_frontend.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/stats_reader.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

// Generous, for a machine busy with the whole test suite: every wait ends as
// soon as what it waits for is there.
constexpr auto kPatience = 30s;
constexpr Microseconds kHalfPeriod = kBlinkHalfPeriod.count();

// Which half period of the blink a moment lies in.
Microseconds blink_phase(Microseconds t) { return t / kHalfPeriod; }

std::vector<Microseconds> from(const std::vector<Microseconds>& times, Microseconds start) {
    std::vector<Microseconds> after;
    for (Microseconds t : times)
        if (t >= start) after.push_back(t);
    return after;
}

// The moments that came in the same half period of the blink as the one before them.
std::vector<Microseconds> in_a_phase_already_seen(const std::vector<Microseconds>& times) {
    std::vector<Microseconds> again;
    for (size_t i = 1; i < times.size(); ++i)
        if (blink_phase(times[i]) <= blink_phase(times[i - 1])) again.push_back(times[i]);
    return again;
}

class WindowIdle : public ::testing::Test {
protected:
    WindowIdle() : x_(1000, 600), stats_(runner_.folder() / "stats.txt") {
        runner_.install_class_files();
        Launch launch;
        launch.argv = {VM_PROGRAM, "--stats", (runner_.folder() / "stats.txt").string()};
        launch.folder = runner_.folder();
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0"};
        program_ = std::make_unique<Process>(launch);
        window_ = x_.wait_for_active_window("velmorante");  // keys go to it from now on
        active_ = monotonic_now();
    }

    // Reads the statistics until `done` holds.
    ::testing::AssertionResult until(const std::string& what, const std::function<bool()>& done) {
        auto give_up = std::chrono::steady_clock::now() + kPatience;
        for (stats_.update(); !done(); stats_.update()) {
            if (program_->wait_for_exit(0ms)) return ::testing::AssertionFailure() << "the program ended before " << what;
            if (std::chrono::steady_clock::now() > give_up)
                return ::testing::AssertionFailure() << "not within " << kPatience.count() << " s: " << what;
            std::this_thread::sleep_for(1ms);
        }
        return ::testing::AssertionSuccess();
    }

    // Types one key and waits until the program has taken it.
    ::testing::AssertionResult type(const std::string& xdotool_key) {
        size_t taken = stats_.keys().size();
        x_.run("xdotool key " + xdotool_key);
        return until("key " + xdotool_key + " taken", [&] { return stats_.keys().size() > taken; });
    }

    Runner runner_;
    XServer x_;
    StatsReader stats_;
    std::unique_ptr<Process> program_;
    std::string window_;
    Microseconds active_ = 0;  // when the window had come up and was the active one
};

TEST_F(WindowIdle, TheMainMenuWakesOnlyForTheBlinksEdgesAndShowsEachPictureOnce) {
    // The title blinks: once the window manager has done with the new window
    // (its focus comes as events), the program wakes once for each edge of
    // the blink. One wake-up more is allowed for a window manager that a
    // busy machine makes late; waking for every clock step would be seven
    // times as many.
    const Microseconds settled = active_ + kHalfPeriod;
    constexpr Microseconds kHalfPeriods = 8;
    const Microseconds settled_end = settled + kHalfPeriods * kHalfPeriod;
    ASSERT_TRUE(until("eight half periods of the blink", [&] {
        return !stats_.wakes().empty() && stats_.wakes().back() >= settled_end;
    }));
    size_t wakes = 0;
    for (Microseconds t : from(stats_.wakes(), settled)) wakes += t < settled_end;
    EXPECT_LE(wakes, static_cast<size_t>(kHalfPeriods + 1)) << "woken more often than the blink changes";
    EXPECT_GE(wakes, static_cast<size_t>(kHalfPeriods / 2)) << "the blink's edges were not all shown";

    // The window manager's focus, which comes when the window starts and
    // again here, leaves the picture as it is and draws it no second time:
    // every frame in a half period of its own.
    x_.run("xdotool windowactivate --sync " + window_);
    size_t frames_now = stats_.frames().size();
    ASSERT_TRUE(until("three more blink edges", [&] { return stats_.frames().size() >= frames_now + 3; }));
    std::vector<Microseconds> frames = from(stats_.frames(), active_);
    EXPECT_TRUE(in_a_phase_already_seen(frames).empty())
        << "a frame shown again before the blink changed it, "
        << in_a_phase_already_seen(frames).front() - active_ << " us after the window came up";
}

TEST_F(WindowIdle, TheNameEntryOfLessonThreeSleepsUntilAKeyWakesIt) {
    ASSERT_TRUE(type("3"));
    ASSERT_TRUE(until("the name entry shown", [&] {
        return !stats_.frames().empty() && stats_.frames().back() > stats_.keys().back().taken;
    }));
    // Past the key's release, which a busy machine may deliver late: from
    // the end of a wait in which nothing woke the program, four half
    // periods of the blink in which nothing changes.
    ASSERT_TRUE(until("a half period without wake-ups", [&] {
        Microseconds last = stats_.wakes().empty() ? 0 : stats_.wakes().back();
        return monotonic_now() - last > kHalfPeriod;
    }));
    Microseconds idle_from = monotonic_now();
    std::this_thread::sleep_for(kBlinkHalfPeriod * 4);
    Microseconds idle_to = monotonic_now();
    ASSERT_TRUE(type("a"));
    const KeyRecord& a = stats_.keys().back();
    EXPECT_EQ(a.character, 'a');
    std::vector<Microseconds> idle_wakes;
    for (Microseconds t : from(stats_.wakes(), idle_from))
        if (t < idle_to) idle_wakes.push_back(t);
    EXPECT_TRUE(idle_wakes.empty()) << idle_wakes.size() << " wake-ups in "
                                    << (idle_to - idle_from) / 1000 << " ms without input";
    // The sleep went on until the key itself ended it.
    std::vector<Microseconds> before_the_key = from(stats_.wakes(), idle_from);
    ASSERT_FALSE(before_the_key.empty());
    EXPECT_GE(before_the_key.front(), a.arrived) << "woken before the key came";
    ASSERT_TRUE(until("the typed letter shown", [&] { return stats_.frames().back() >= a.taken; }));
}

}  // namespace
}  // namespace vm::test
