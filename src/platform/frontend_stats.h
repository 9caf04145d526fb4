#pragma once
// What a live front end does, written down as it happens so that a
// benchmark can read it while the program runs: every frame presented,
// every new clock step the program read, every wake-up from a wait, and for
// every key when it came, when the program took it and when a frame first
// showed what it did.
//
// One event a line, times in microseconds of the system's monotonic clock
// (the same for every process of the machine):
//   frame T                          a frame presented
//   step T                           the program read a new clock step
//   wake T                           a wait for input or for a moment ended
//   taken N CHARACTER SCAN ARRIVED T key N (from 1) taken by the program
//   shown N T                        the first frame showing key N's effect
// A key that changed nothing before the next key was taken has no "shown".
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "services/frontend.h"

namespace vm {

class FrontendStats {
public:
    using Clock = std::chrono::steady_clock;

    // Throws std::runtime_error when the file cannot be written.
    explicit FrontendStats(const std::filesystem::path& file);
    ~FrontendStats();
    FrontendStats(const FrontendStats&) = delete;
    FrontendStats& operator=(const FrontendStats&) = delete;

    // `generation`: the display's generation at that moment.
    void key_taken(KeyPress key, Clock::time_point arrived, Clock::time_point taken, uint64_t generation);
    void frame_presented(Clock::time_point at, uint64_t generation);
    void clock_step(Clock::time_point at);
    void woke(Clock::time_point at);

private:
    struct Pending {
        long number;
        uint64_t generation;  // when it was taken
    };

    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::FILE* file_ = nullptr;
    long keys_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace vm
