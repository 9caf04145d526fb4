#pragma once
// What a window run is measured for: the processor time and the wake-ups of
// a program that only waits, how long keys take to show, the chevron's frames against the
// clock's steps.
#include <chrono>
#include <string>

#include "window_run.h"

namespace vm::bench {

// How long each measurement lasts, and how long the program is left to
// settle before it.
struct Durations {
    std::chrono::milliseconds measure;
    std::chrono::milliseconds settle;
};

// What the program costs while it is left alone.
struct IdleCost {
    double cpu_percent;                // processor time over wall time, in per cent of a core
    double wakeups_per_second;         // the ends of its waits, as its statistics tell
    double thread_wakeups_per_second;  // its threads' context switches, as the kernel counts them
};
IdleCost idle_cost(WindowRun& run, const Durations& d);
// Cycles of `cycle` (keys that each change the screen, and leave it as it
// was after the cycle) typed at a human rate for about the measuring time;
// the 99th percentile of their latencies, in milliseconds.
double key_latency_p99_ms(WindowRun& run, const std::string& cycle, const Durations& d);

struct ChevronPace {
    double frames_per_second;
    double frames_per_clock_step;
};
// The frames presented and the clock steps read while the program is left alone.
ChevronPace frame_pace(WindowRun& run, const Durations& d);

}  // namespace vm::bench
