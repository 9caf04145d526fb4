#pragma once
// A run of the program whose keys are sent while it runs (`--keys -`), so
// that a test can read a snapshot before it decides what to type next, the
// way a pupil reads the screen before pressing a key.
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/runner.h"

namespace vm::test {

class LiveRun {
public:
    // Starts `velmorante --headless --keys - --snapshots SNAPS` plus `extra`
    // with the runner's snapshots, in its program folder, as its account.
    explicit LiveRun(const Runner& runner, const std::vector<std::string>& extra = {});
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // Key script text, taken as it arrives.
    void type(const std::string& keys);
    // Asks for snapshot `name` (a new name each time) and waits until it is written.
    Snapshot snap(const std::string& name);
    std::filesystem::path snapshots() const { return runner_.snapshots(); }
    // Ends the input; the run then ends on its own.
    RunResult finish();

private:
    void close_input();

    const Runner& runner_;
    int input_ = -1;
    std::unique_ptr<Process> process_;
};

}  // namespace vm::test
