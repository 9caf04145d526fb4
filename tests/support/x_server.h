#pragma once
// A virtual X server (Xvfb) on a free display number for the tests of the
// window, with a window manager (Openbox) that does what a desktop's does
// (full-screen windows, Alt+F4), and the X tools (xdotool, xwd) run against it.
#include <chrono>
#include <memory>
#include <string>

#include "support/process.h"

namespace vm::test {

class XServer {
public:
    // Throws when the server or its window manager does not come up within a few seconds.
    XServer(int width, int height);

    const std::string& display() const { return display_; }
    // "DISPLAY=:N" for a child's environment.
    std::string display_variable() const { return "DISPLAY=" + display_; }
    // Runs a shell command against this server with a time limit; its standard
    // output, or an exception when it fails.
    std::string run(const std::string& command) const;
    // The id of the first window named `name` that is shown, waiting for it to appear.
    std::string wait_for_window(const std::string& name) const;

private:
    void start_window_manager();

    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> window_manager_;
    std::string display_;
};

}  // namespace vm::test
