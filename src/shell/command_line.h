#pragma once
// The command line: the window (no options) or the headless runner.
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_frontend.h"

namespace vm {

struct CommandLine {
    bool help = false;
    bool headless = false;
    HeadlessOptions headless_options;
};

// A clear message in `error` for an option that is not understood.
CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error);
std::string usage_text();

}  // namespace vm
