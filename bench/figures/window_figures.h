#pragma once
// What a window run is measured for: the processor time of a program that
// only waits, how long keys take to show, the chevron's frames against the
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

// Processor time over wall time while the program is left alone, in per cent of a core.
double idle_cpu_percent(WindowRun& run, const Durations& d);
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
