#pragma once
// The text screen drawn on a terminal with ANSI escape sequences: every row
// that changed since the last drawing is written whole at its place, and the
// terminal's cursor is left where the text cursor stands.
#include <array>
#include <optional>
#include <string>

#include "services/screen/display.h"

namespace vm {

class TerminalScreen {
public:
    // The bytes that bring the terminal up to date; the first call clears it.
    std::string update(const Display& display);

private:
    std::optional<std::array<std::string, kTextRows>> shown_;
};

}  // namespace vm
