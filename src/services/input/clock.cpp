/*
 * Turns the front end's time of day into whole clock steps and then into seconds, and builds the
 * pauses on polling those seconds. A separate function maps a seed to a repeatable fraction.
 */
#include "services/input/clock.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace vm {

uint64_t ticks_at(uint64_t microseconds) {
    // ticks = µs × 1,193,182 / (65,536 × 10^6), in whole numbers.
    return microseconds * 1193182ull / 65536000000ull;
}

// The added 1193181 rounds the division up, so that ticks_at gives the same step back: step 1
// starts at 54926 µs, as 54925 still falls in step 0.
uint64_t microseconds_at_tick(uint64_t ticks) { return (ticks * 65536000000ull + 1193181) / 1193182; }

float seconds_at_tick(uint64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond); }

float Clock::seconds() { return seconds_at_tick(ticks_at(frontend_.microseconds_since_midnight())); }

void Clock::pause(float duration) {
    float start = seconds();
    float end = start + duration;
    for (;;) {
        float now = seconds();
        if (now >= end || now < start) return;  // now < start: midnight has passed
    }
}

void Clock::outside_pause(double seconds) {
    // The deadline is taken before the clock step, so that the step counts towards the wait
    // instead of lengthening it.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    tick_pause();
    std::this_thread::sleep_until(until);
}

float random_value(float seed) {
    uint32_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    // SplitMix64 finaliser: a fixed, well-mixed map from the seed to 24 bits.
    uint64_t z = bits + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

}  // namespace vm
