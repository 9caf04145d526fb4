#pragma once
// The command line: the window (no options), the headless runner, either
// in the class folder of the desktop menu's start, the setting of a
// teacher's secret, or the making of a class folder (shared with a group
// when one is given). Its messages are in the user's language.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "overview/class_overview.h"
#include "platform/headless/headless_frontend.h"
#include "services/settings/settings.h"
#include "shell/new_class.h"

namespace vm {

struct CommandLine {
    bool help = false;
    bool menu_start = false;  // --menu-start: in the class folder of a start from the desktop menu
    bool practice = false;  // --oefenen: the practice mode, in any folder
    bool headless = false;
    HeadlessOptions headless_options;
    const SecretKind* set_secret = nullptr;  // --set-teacher-code, --set-teacher-access-name
    bool system_settings = false;            // --system: set it in the system's settings
    std::optional<ClassFolderRequest> new_class;  // --new-class DIR [--group GROUP]
    std::optional<std::filesystem::path> stats;      // --stats FILE
    std::optional<std::filesystem::path> record;     // --record FILE.gif, window or headless
    std::optional<ClassOverviewRequest> class_overview;  // --class-overview [DIR] [--open]
};

// A clear message in `error` for an option that is not understood.
CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error);
std::string usage_text();

}  // namespace vm
