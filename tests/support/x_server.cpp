#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace vm::test {

XServer::XServer(int width, int height) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    Launch launch;
    // -displayfd: the server picks a free display number and writes it when it is ready.
    launch.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                   "-nolisten", "tcp"};
    launch.descriptors[3] = pipe_fds[1];
    server_ = std::make_unique<Process>(launch);
    close(pipe_fds[1]);
    std::string number;
    pollfd ready{pipe_fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 5000) > 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    if (number.empty() || c != '\n') throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    start_window_manager();
}

void XServer::start_window_manager() {
    int quiet = open("/dev/null", O_WRONLY);
    Launch launch;
    launch.argv = {"openbox"};
    launch.environment = {display_variable()};
    launch.descriptors = {-1, quiet, quiet, -1};
    window_manager_ = std::make_unique<Process>(launch);
    close(quiet);
    // A window manager announces itself on the root window.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no window manager");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string XServer::run(const std::string& command) const {
    std::string line = display_variable() + " timeout 5 " + command;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return out;
}

std::string XServer::wait_for_window(const std::string& name) const {
    std::string ids = run("xdotool search --sync --onlyvisible --name '^" + name + "$'");
    return ids.substr(0, ids.find('\n'));
}

}  // namespace vm::test
