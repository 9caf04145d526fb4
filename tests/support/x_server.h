#pragma once
// A virtual X server (Xvfb) on a free display number for the tests of the
// window, with a window manager (Openbox) that does what a desktop's does
// (full-screen windows, Alt+F4), and the X tools (xdotool, xwd) run against it.
//
// Every wait is generous, for a machine busy with the whole test suite, and
// ends as soon as what it waits for is there; a failure names the step that
// ran out.
#include <chrono>
#include <memory>
#include <string>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {

class XServer {
public:
    // How long any one step may take.
    static constexpr std::chrono::seconds kPatience{60};

    enum class WindowManager { AtOnce, Later };

    // Throws when the server or its window manager does not come up.
    // `Later`: none until start_window_manager.
    XServer(int width, int height, WindowManager window_manager = WindowManager::AtOnce);
    void start_window_manager();

    const std::string& display() const { return display_; }
    // "DISPLAY=:N" for a child's environment.
    std::string display_variable() const { return "DISPLAY=" + display_; }
    // Runs a shell command against this server with a time limit; its standard
    // output, or an exception when it fails.
    std::string run(const std::string& command) const;
    // The id of the first window named `name` once it is shown and the window
    // manager has made it the active one, so that keys go to it.
    std::string wait_for_active_window(const std::string& name) const;

private:
    void start_server(int width, int height);

    ScratchFolder files_;  // the server's and the window manager's messages, and the ready mark
    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> window_manager_;
    std::string display_;
};

}  // namespace vm::test
