#include "services/input/clock.h"

#include <gtest/gtest.h>

#include <deque>

namespace vm {
namespace {

// A front end whose clock is set by the test; every read advances it.
class SteppedClock : public Frontend {
public:
    explicit SteppedClock(uint64_t start, uint64_t step) : now(start), step(step) {}
    bool graphics_capable() const override { return true; }
    std::optional<KeyPress> poll_key() override { return std::nullopt; }
    KeyPress wait_key() override { return {}; }
    uint64_t microseconds_since_midnight() override {
        uint64_t t = now;
        now = (now + step) % 86400000000ull;
        ++reads;
        return t;
    }
    void counted_pause(long) override {}
    void present(double) override {}
    void beep() override {}
    uint64_t now;
    uint64_t step;
    int reads = 0;
};

TEST(Clock, AdvancesInStepsOfAbout1Over18Point2Seconds) {
    EXPECT_EQ(ticks_at(0), 0u);
    EXPECT_EQ(ticks_at(54925), 0u);
    EXPECT_EQ(ticks_at(54926), 1u);
    EXPECT_EQ(ticks_at(3600000000ull), 65543u);
    EXPECT_NEAR(seconds_at_tick(18), 0.9886f, 0.0001f);
}

TEST(Clock, EveryStepBeginsRightAfterTheStepBefore) {
    for (uint64_t tick : {1ull, 2ull, 18ull, 65543ull, 1573039ull}) {
        uint64_t first = microseconds_at_tick(tick);
        EXPECT_EQ(ticks_at(first), tick);
        EXPECT_EQ(ticks_at(first - 1), tick - 1);
    }
    EXPECT_EQ(microseconds_at_tick(1), 54926u);
}

TEST(Clock, ATickPauseLastsUntilTheNextStep) {
    SteppedClock fe(1000000, 1000);  // 1 ms a read
    Clock clock(fe);
    clock.tick_pause();
    uint64_t start_tick = ticks_at(1000000);
    EXPECT_EQ(ticks_at(fe.now - 1000), start_tick + 1);  // the last read was the first of the next step
}

TEST(Clock, PausesEndWhenTheClockPassesMidnight) {
    SteppedClock fe(86400000000ull - 20000, 1000);
    Clock clock(fe);
    clock.pause(0.1f);  // would wait for 86399.99 + 0.1, which never comes
    EXPECT_LT(fe.reads, 200);
}

TEST(RandomValue, DependsOnlyOnTheSeedAndLiesInZeroToOne) {
    EXPECT_EQ(random_value(-1234.5f), random_value(-1234.5f));
    EXPECT_NE(random_value(-1234.5f), random_value(-1234.55f));
    int buckets[10] = {};
    for (int t = 0; t < 20000; ++t) {
        float v = random_value(-seconds_at_tick(t));
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ++buckets[static_cast<int>(v * 10)];
    }
    for (int b : buckets) EXPECT_GT(b, 1700);  // roughly even: a target of 10 numbers is fair
}

}  // namespace
}  // namespace vm
