/*
 * Turns what a running window reports into figures. Idle cost and chevron pace let the program
 * settle, leave it alone for the measuring time and count the recorded events between two clock
 * readings. Key latency instead types at a fixed rate and looks at the key records this adds.
 */
#include "window_figures.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include "figure_table.h"
#include "platform/headless/key_script.h"

namespace vm::bench {
namespace {

using namespace std::chrono_literals;

// A pupil's steady typing: eight keys a second.
constexpr auto kKeyInterval = 125ms;

double seconds_between(Microseconds from, Microseconds to) { return static_cast<double>(to - from) / 1e6; }

}  // namespace

// Rates are divided by the time that really passed, since a sleep may overrun: 0.05 s of processor
// time in 10 s gives 0.5 %.
IdleCost idle_cost(WindowRun& run, const Durations& d) {
    std::this_thread::sleep_for(d.settle);
    double cpu_before = run.cpu_seconds();
    long switches_before = run.context_switches();
    Microseconds from = monotonic_now();
    std::this_thread::sleep_for(d.measure);
    double cpu = run.cpu_seconds() - cpu_before;
    long switches = run.context_switches() - switches_before;
    Microseconds to = monotonic_now();
    run.stats().update();
    double seconds = seconds_between(from, to);
    return {100 * cpu / seconds, static_cast<double>(count_between(run.stats().wakes(), from, to)) / seconds,
            static_cast<double>(switches) / seconds};
}

double key_latency_p99_ms(WindowRun& run, const std::string& cycle, const Durations& d) {
    auto cycle_length = kKeyInterval * static_cast<long>(parse_key_script(cycle).size());
    // Only whole cycles are typed, so the screen ends as it began: ten keys take 1.25 s, so 10 s
    // holds 8 cycles, while 1 s would hold none and is raised to one.
    long cycles = std::max<long>(1, d.measure / cycle_length);
    std::string keys;
    for (long i = 0; i < cycles; ++i) keys += cycle;
    // Keys typed on the way here already have records, which must not count as latencies.
    size_t first = run.stats().keys().size();
    run.type_at_rate(keys, kKeyInterval);
    std::vector<double> latencies;
    const auto& records = run.stats().keys();
    for (size_t i = first; i < records.size(); ++i) {
        if (!records[i].shown) throw std::runtime_error("key " + std::to_string(i + 1) + " changed nothing");
        latencies.push_back(static_cast<double>(*records[i].shown - records[i].arrived) / 1000.0);
    }
    // With 80 keys the nearest rank is the 80th (79.2 rounded up), so the slowest key decides the
    // figure.
    return percentile(latencies, 0.99);
}

ChevronPace frame_pace(WindowRun& run, const Durations& d) {
    std::this_thread::sleep_for(d.settle);
    Microseconds from = monotonic_now();
    std::this_thread::sleep_for(d.measure);
    Microseconds to = monotonic_now();
    run.stats().update();
    auto frames = static_cast<double>(count_between(run.stats().frames(), from, to));
    auto steps = static_cast<double>(count_between(run.stats().steps(), from, to));
    // Also keeps the ratio below from dividing by zero.
    if (steps == 0) throw std::runtime_error("the program read no clock step");
    return {frames / seconds_between(from, to), frames / steps};
}

}  // namespace vm::bench
