#pragma once
// The courseware in its window on a virtual X server, started with --stats
// in a class folder of its own, driven by xdotool like a pupil at the
// keyboard, and watched from outside: its processor time, its peak memory
// and what its statistics file tells.
#include <chrono>
#include <memory>
#include <string>

#include "support/stats_reader.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/x_server.h"

namespace vm::bench {

using test::count_between;
using test::Microseconds;
using test::monotonic_now;
using test::StatsReader;

class WindowRun {
public:
    // Starts the program and waits until it has presented its first frame.
    explicit WindowRun(const test::XServer& x);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // From just before the program was started to its first frame presented.
    double startup_ms() const;
    // Key script text, one key at a time, each sent once the one before has been taken.
    void type(const std::string& keys);
    // Key script text at a steady rate, whatever the program does; returns
    // when every key has been taken and has had time to show.
    void type_at_rate(const std::string& keys, std::chrono::milliseconds interval);
    // Processor time used so far, in seconds.
    double cpu_seconds() const { return program_->cpu_seconds(); }
    // The context switches of all the program's threads so far, voluntary or not.
    long context_switches() const;
    // The most memory the program has held so far (VmHWM), in kilobytes.
    long peak_kilobytes() const;
    StatsReader& stats() { return stats_; }
    // Closes the window as a user does (Alt+F4) and waits for the program to end.
    void close();

private:
    void send(const std::string& xdotool_key) const;
    void wait_until_taken(size_t keys);

    const test::XServer& x_;
    test::Runner folder_;
    StatsReader stats_;
    std::unique_ptr<test::Process> program_;
    Microseconds started_ = 0;
    size_t sent_ = 0;
};

// The xdotool name of each key of a key script (keys only: no waits or snapshots).
std::vector<std::string> xdotool_keys(const std::string& keys);

}  // namespace vm::bench
