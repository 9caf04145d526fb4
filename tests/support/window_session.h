#pragma once
// The courseware in its window on a test X server, watched through
// screenshots: each wait takes them until the window is the size it should
// be and shows a headless snapshot in even pixels (even_pixels.h), and ends
// as soon as it does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/even_pixels.h"
#include "support/images.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/x_server.h"

namespace vm::test {

struct Size {
    int width, height;
};

// The largest 4:3 rectangle in a window, centred, as the window places its picture.
ScreenPlace four_by_three(Size window);
// The window Alt+Enter gives: the largest 4:3 size within four fifths of the desktop.
Size windowed(Size desktop);

class WindowSession {
public:
    explicit WindowSession(Size desktop, XServer::WindowManager manager = XServer::WindowManager::AtOnce)
        : desktop_(desktop), x_(desktop.width, desktop.height, manager) {}

    // Starts the program in the runner's folder (`environment` added to its
    // own) and finds its window, once that of a program before is gone.
    void start_program(const std::vector<std::string>& environment = {});
    // The runner's snapshot NAME.
    Image snapshot(const std::string& name) const { return read_png(runner_.snapshots() / (name + ".png")); }
    // Empty once the window is `size` and shows `snap` in even pixels at 4:3
    // (or in `place`, with `edges`); else, when the patience ran out, what it showed last.
    std::string not_showing(const Image& snap, Size size, std::optional<ScreenPlace> place = {},
                            Edges edges = Edges::Blended) const;
    // Whether a window manager has taken the window into its frame.
    bool managed() const;

    const Size desktop_;
    Runner runner_;
    XServer x_;
    std::unique_ptr<Process> program_;
    std::string window_;
};

}  // namespace vm::test
