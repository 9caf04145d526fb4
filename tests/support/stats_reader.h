#pragma once
// Reads the file that `velmorante --stats` writes, while the program runs:
// every call to update() takes the lines written since the call before.
// For the window's tests and the benchmarks' figures.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vm::test {

// Microseconds of the monotonic clock, as the program writes them.
using Microseconds = int64_t;

Microseconds monotonic_now();

struct KeyRecord {
    int character = 0;
    int scan = 0;
    Microseconds arrived = 0;
    Microseconds taken = 0;
    std::optional<Microseconds> shown;  // the first frame that showed what the key did
};

class StatsReader {
public:
    explicit StatsReader(std::filesystem::path file) : file_(std::move(file)) {}

    void update();
    const std::vector<Microseconds>& frames() const { return frames_; }
    const std::vector<Microseconds>& steps() const { return steps_; }
    const std::vector<Microseconds>& wakes() const { return wakes_; }
    const std::vector<KeyRecord>& keys() const { return keys_; }

private:
    void take(const std::string& line);

    std::filesystem::path file_;
    std::ifstream in_;
    std::string partial_;
    std::vector<Microseconds> frames_;
    std::vector<Microseconds> steps_;
    std::vector<Microseconds> wakes_;
    std::vector<KeyRecord> keys_;
};

// How many of `times` lie in [from, to).
long count_between(const std::vector<Microseconds>& times, Microseconds from, Microseconds to);

}  // namespace vm::test
