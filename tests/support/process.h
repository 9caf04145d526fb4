#pragma once
// A child process for tests that drive real programs (an X server, the
// courseware in its window or on a terminal): started with its own folder,
// environment and file descriptors, always killed when the test is done.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm::test {

struct Launch {
    std::vector<std::string> argv;
    std::filesystem::path folder = ".";
    // "NAME=value" sets NAME, a bare "NAME" removes it; the rest is inherited.
    std::vector<std::string> environment;
    // What the child gets as descriptors 0 to 3; -1 keeps 0 to 2 and gives no 3.
    std::array<int, 4> descriptors = {-1, -1, -1, -1};
    // Descriptor 0 is a terminal: make it the child's controlling terminal.
    bool own_terminal = false;
};

class Process {
public:
    explicit Process(const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the process has ended within `timeout` (-1 when a
    // signal ended it); nothing while it still runs.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    // The processor time the process has used so far, all its threads together.
    double cpu_seconds() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace vm::test
