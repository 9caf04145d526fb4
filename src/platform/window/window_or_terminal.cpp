/*
 * Tries the window first and takes the terminal when the window's constructor throws
 * WindowUnavailable. Statistics and recording are then attached to whichever frontend was made, so
 * both kinds get them alike.
 */
#include "platform/window/window_or_terminal.h"

#include "platform/terminal/terminal_frontend.h"
#include "platform/window/window_frontend.h"

namespace vm {
namespace {

std::unique_ptr<LiveFrontend> window_or_terminal(const Display& display, Scaling scaling) {
    // Only WindowUnavailable leads to the terminal; other exceptions reach the caller.
    try {
        return std::make_unique<WindowFrontend>(display, scaling);
    } catch (const WindowUnavailable&) {
        return std::make_unique<TerminalFrontend>(display);
    }
}

}  // namespace

std::unique_ptr<Frontend> open_window_or_terminal(const Display& display, Scaling scaling,
                                                  const std::optional<std::filesystem::path>& stats,
                                                  GifRecording* recording) {
    std::unique_ptr<LiveFrontend> frontend = window_or_terminal(display, scaling);
    if (stats) frontend->record_stats(std::make_unique<FrontendStats>(*stats));
    frontend->record_frames(recording);
    return frontend;
}

}  // namespace vm
