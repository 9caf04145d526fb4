/*
 * Runs the program headless as a child process with a pipe as its standard input, so a test can
 * alternate between sending keys and reading snapshots. The constructor launches it, typing and
 * snapping write to the pipe while it runs, and finishing closes the pipe before the exit status
 * and the errors are gathered. The runner is held by reference and must outlive the run.
 */
#include "support/live_run.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace vm::test {
namespace {

constexpr auto kSnapshotTimeout = std::chrono::seconds(60);
constexpr auto kEndTimeout = std::chrono::seconds(60);

}  // namespace

LiveRun::LiveRun(const Runner& runner, const std::vector<std::string>& extra) : runner_(runner) {
    ::signal(SIGPIPE, SIG_IGN);  // a run that has ended must not end the test with it
    int ends[2];
    // Close-on-exec, so that the child holds no write end and sees the input end.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    int errors = ::open((runner.folder() / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Launch launch;
    launch.argv = {VM_PROGRAM, "--headless", "--keys", "-", "--snapshots", runner.snapshots().string()};
    launch.argv.insert(launch.argv.end(), extra.begin(), extra.end());
    launch.folder = runner.program_folder();
    launch.environment = runner.environment();
    launch.account = runner.account();
    launch.descriptors = {ends[0], -1, errors, -1};
    // The parent drops its own read end after the launch; while it held one, a write to an ended
    // run would not fail and type() could not report it.
    process_ = std::make_unique<Process>(launch);
    ::close(ends[0]);
    ::close(errors);
    input_ = ends[1];
}

LiveRun::~LiveRun() { close_input(); }

// Both finish() and the destructor come here, so -1 marks the input as closed and a second call
// does nothing.
void LiveRun::close_input() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

void LiveRun::type(const std::string& keys) {
    // A write to a pipe may take only part of the text; the loop goes on from there.
    for (size_t done = 0; done < keys.size();) {
        ssize_t n = ::write(input_, keys.data() + done, keys.size() - done);
        if (n <= 0) throw std::runtime_error("the run no longer takes keys");
        done += static_cast<size_t>(n);
    }
}

Snapshot LiveRun::snap(const std::string& name) {
    type("<snap " + name + ">");
    auto text = runner_.snapshots() / (name + ".txt");
    auto give_up = std::chrono::steady_clock::now() + kSnapshotTimeout;
    // The text file's existence ends the wait, which is why a name used before would return the
    // old snapshot at once.
    while (!std::filesystem::exists(text)) {
        if (auto status = process_->wait_for_exit(std::chrono::milliseconds(0)))
            throw std::runtime_error("the run ended (status " + std::to_string(*status) + ") before snapshot " + name +
                                     ":\n" + read_file(runner_.folder() / "stderr.txt"));
        if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("no snapshot " + name);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return runner_.snapshot(name);
}

RunResult LiveRun::finish() {
    close_input();
    RunResult result;
    // -1 stands for a run that has not ended within the minute.
    result.status = process_->wait_for_exit(kEndTimeout).value_or(-1);
    std::ifstream in(runner_.folder() / "stderr.txt", std::ios::binary);
    result.standard_error.assign(std::istreambuf_iterator<char>(in), {});
    expect_the_scripts_screens(result);
    return result;
}

}  // namespace vm::test
