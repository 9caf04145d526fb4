#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "support/runner.h"

namespace vm::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kPatienceText = std::to_string(XServer::kPatience.count()) + " s";

// A log the server or the window manager wrote, for a failure's message.
std::string log_text(const ScratchFolder& files, const std::string& name) {
    try {
        return "\n" + name + ":\n" + files.read(name);
    } catch (const std::exception&) {
        return "";
    }
}

int open_log(const ScratchFolder& files, const std::string& name) {
    int log = open((files / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) throw std::runtime_error("cannot write " + (files / name).string());
    return log;
}

// The first line written to `fd` before the deadline, or nothing when the
// writer closed it or the time ran out.
std::optional<std::string> read_line(int fd, Clock::time_point deadline) {
    std::string line;
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd ready{fd, POLLIN, 0};
        int n = poll(&ready, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        char c = 0;
        if (n <= 0 || read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

XServer::XServer(int width, int height, WindowManager window_manager) {
    start_server(width, height);
    // The first synthetic key on a server hands the core keyboard over to
    // the XTEST device, and every client hears that the keyboard mapping
    // changed: Openbox then lets go of all its key bindings and grabs them
    // again one by one, and a key sent meanwhile (Alt+F4) reaches the window
    // instead. The hand-over is done here, before there is a window manager,
    // and it lasts because the server never resets.
    run("xdotool key shift");
    if (window_manager == WindowManager::AtOnce) start_window_manager();
}

void XServer::start_server(int width, int height) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    int log = open_log(files_, "xvfb.log");
    Launch launch;
    // -displayfd: the server picks a free display number and writes it when it
    // is ready. -noreset: by default the server resets whenever its last client
    // leaves, and a client that connects meanwhile (the window manager, just
    // after a look at the root window) is turned away.
    launch.argv = {"Xvfb",     "-displayfd", "3",   "-noreset", "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
    launch.descriptors = {-1, -1, log, pipe_fds[1]};
    server_ = std::make_unique<Process>(launch);
    close(pipe_fds[1]);
    close(log);
    std::optional<std::string> number = read_line(pipe_fds[0], Clock::now() + kPatience);
    close(pipe_fds[0]);
    if (!number || number->empty()) {
        bool ended = server_->wait_for_exit(1s).has_value();
        throw std::runtime_error((ended ? "Xvfb ended before it was ready" : "Xvfb was not ready within " + kPatienceText) +
                                 log_text(files_, "xvfb.log"));
    }
    display_ = ":" + *number;
}

void XServer::start_window_manager() {
    int log = open_log(files_, "openbox.log");
    std::filesystem::path ready = files_ / "window-manager-ready";
    Launch launch;
    // Openbox runs its start-up command once it manages windows and holds its
    // key bindings; the mark it leaves on the root window comes much earlier.
    launch.argv = {"openbox", "--startup", "touch " + shell_quote(ready.string())};
    launch.environment = {display_variable()};
    launch.descriptors = {-1, log, log, -1};
    window_manager_ = std::make_unique<Process>(launch);
    close(log);
    auto deadline = Clock::now() + kPatience;
    while (!std::filesystem::exists(ready)) {
        if (window_manager_->wait_for_exit(0ms))
            throw std::runtime_error("openbox ended before it was ready" + log_text(files_, "openbox.log"));
        if (Clock::now() > deadline)
            throw std::runtime_error("openbox was not ready within " + kPatienceText + log_text(files_, "openbox.log"));
        std::this_thread::sleep_for(10ms);
    }
}

std::string XServer::run(const std::string& command) const {
    std::string line = display_variable() + " timeout " + std::to_string(kPatience.count()) + " " + command;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 124)
        throw std::runtime_error("not done within " + kPatienceText + ": " + command);
    if (status != 0) throw std::runtime_error("failed: " + command);
    return out;
}

std::string XServer::wait_for_active_window(const std::string& name) const {
    std::string ids = run("xdotool search --sync --onlyvisible --name '^" + name + "$'");
    std::string window = ids.substr(0, ids.find('\n'));
    run("xdotool windowactivate --sync " + window);
    // xdotool's own wait for the activation gives up without a word after a while.
    auto deadline = Clock::now() + kPatience;
    while (run("xdotool getactivewindow 2>/dev/null || true") != window + "\n") {
        if (Clock::now() > deadline)
            throw std::runtime_error("the window manager did not make " + name + " active within " + kPatienceText);
        std::this_thread::sleep_for(10ms);
    }
    return window;
}

}  // namespace vm::test
