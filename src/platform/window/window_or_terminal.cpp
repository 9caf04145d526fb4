#include "platform/window/window_or_terminal.h"

#include "platform/terminal/terminal_frontend.h"
#include "platform/window/window_frontend.h"

namespace vm {

std::unique_ptr<Frontend> open_window_or_terminal(const Display& display) {
    try {
        return std::make_unique<WindowFrontend>(display);
    } catch (const WindowUnavailable&) {
        return std::make_unique<TerminalFrontend>(display);
    }
}

}  // namespace vm
