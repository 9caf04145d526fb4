#pragma once
// The front end of a real machine: the window, or the terminal the program
// was started from when no window can be opened.
#include <memory>

#include "services/display.h"
#include "services/frontend.h"

namespace vm {

std::unique_ptr<Frontend> open_window_or_terminal(const Display& display);

}  // namespace vm
