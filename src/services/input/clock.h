#pragma once
// The clock (seconds since midnight in steps of about 1/18.2 s), the pauses
// built on it, and the seeded random values.
#include <cstdint>

#include "services/frontend.h"

namespace vm {

// The clock's step: the PC timer's 1,193,182 Hz divided by 65,536.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

class Clock {
public:
    explicit Clock(Frontend& frontend) : frontend_(frontend) {}

    float seconds();
    // Polls the clock until it reads at least `duration` more than at the
    // start; it also ends when the clock passes midnight.
    void pause(float duration);
    // Waits for the next clock step.
    void tick_pause() { pause(0.01f); }
    void counted_pause(long steps) { frontend_.counted_pause(steps); }
    // A pause while waiting for something outside the program (another
    // PC's lock): at least `seconds` of real time, whatever pace the front
    // end's clock keeps (the headless runner's passes at once), the front
    // end kept going by a clock step.
    void outside_pause(double seconds);

private:
    Frontend& frontend_;
};

// Clock steps since midnight for a time of day in microseconds.
uint64_t ticks_at(uint64_t microseconds);
// The first time of day in microseconds that belongs to clock step `ticks`.
uint64_t microseconds_at_tick(uint64_t ticks);
float seconds_at_tick(uint64_t ticks);

// A value in [0, 1) that depends only on the seed: the lessons reseed with
// the negated clock reading, so two draws within one clock step agree.
float random_value(float seed);

}  // namespace vm
