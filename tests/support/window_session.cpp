/*
 * Starts the program on a test display, finds its window's id and polls screenshots of that window
 * until one matches a snapshot. The screenshots and the parent check both use the id found at the
 * start, so the program has to be started before either. Unless a test names another place, the
 * match is looked for in the largest centred 4:3 area of the window.
 */
#include "support/window_session.h"

#include <chrono>
#include <stdexcept>

namespace vm::test {

ScreenPlace four_by_three(Size w) {
    // A 1000 x 600 window is too wide (3000 > 2400), so the picture is 800 x 600 at x = 100. In an
    // 800 x 800 window it is 800 x 600 at y = 100.
    if (w.width * 3 > w.height * 4) return {(w.width - w.height * 4 / 3) / 2, 0, w.height * 4 / 3, w.height};
    return {0, (w.height - w.width * 3 / 4) / 2, w.width, w.width * 3 / 4};
}

Size windowed(Size desktop) {
    // A 1920 x 1080 desktop gives 1536 x 864, and the 4:3 area in that is 1152 x 864.
    ScreenPlace p = four_by_three({desktop.width * 4 / 5, desktop.height * 4 / 5});
    return {p.width, p.height};
}

void WindowSession::start_program(const std::vector<std::string>& environment) {
    Launch launch;
    launch.argv = {VM_PROGRAM};
    launch.folder = runner_.folder();
    // The display's libraries keep allocations to the end.
    launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0"};
    launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
    // The window of a program before may still be there for a moment (and
    // the new one may get its id).
    auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
    // Empty output means the id is gone. Nothing here stops the earlier program, so unless it is
    // already ending the wait runs out and the start throws.
    while (!window_.empty() && std::chrono::steady_clock::now() < deadline)
        if (x_.run("xwininfo -id " + window_ + " >/dev/null 2>&1 && echo there || true").empty()) window_.clear();
    if (!window_.empty()) throw std::runtime_error("the program's window before stayed");
    program_ = std::make_unique<Process>(launch);
    std::string ids = x_.run("xdotool search --sync --onlyvisible --name '^velmorante$'");
    window_ = ids.substr(0, ids.find('\n'));
}

std::string WindowSession::not_showing(const Image& snap, Size size, std::optional<ScreenPlace> place,
                                       Edges edges) const {
    std::filesystem::path file = runner_.folder() / "window.xwd";
    std::string last = "no screenshot";
    auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
    // Each failed try leaves its reason in last, so the message after the deadline tells what was
    // wrong most recently.
    while (std::chrono::steady_clock::now() < deadline) {
        Image shot;
        try {
            x_.run("xwd -silent -id " + window_ + " -out " + file.string());
            shot = read_xwd(file);
        } catch (const std::runtime_error& e) {
            // A window being mapped, moved or taken into a frame cannot be read for a moment.
            last = e.what();
            continue;
        }
        if (shot.width != size.width || shot.height != size.height) {
            last = "the window is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
            continue;
        }
        last = uneven_pixels(shot, snap, place.value_or(four_by_three(size)), edges);
        if (last.empty()) return "";
    }
    return "within " + std::to_string(XServer::kPatience.count()) + " s the " + std::to_string(size.width) + " x " +
           std::to_string(size.height) + " window never showed the snapshot: " + last;
}

bool WindowSession::managed() const {
    std::string tree = x_.run("xwininfo -tree -id " + window_);
    // The search is confined to the parent's line because xwininfo marks the root's own line with
    // the same words. A parent other than the root means a window manager has put the window in a
    // frame.
    size_t parent = tree.find("Parent window id:");
    return parent != std::string::npos &&
           tree.substr(parent, tree.find('\n', parent) - parent).find("(the root window)") == std::string::npos;
}

}  // namespace vm::test
