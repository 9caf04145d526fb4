#include "shell/overview_window.h"

#include <cctype>
#include <iostream>
#include <sstream>

#include "platform/window/window_frontend.h"
#include "services/screen/translation.h"
#include "services/settings/settings_file.h"
#include "shell/menu_start.h"
#include "shell/screen_message.h"

namespace vm {
namespace {

constexpr std::string_view kProgramPrefix = "velmorante: ";

// The report's lines for the window, without the program's name that
// standard error puts before them.
void add_report(std::vector<std::string>& lines, const std::string& report) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kProgramPrefix, 0) == 0) line.erase(0, kProgramPrefix.size());
        if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        lines.push_back(line);
    }
}

// The window, when one can be opened; the report has gone to standard
// output and error already.
void show_in_window(const std::vector<std::string>& lines) {
    Display display;
    std::unique_ptr<WindowFrontend> window;
    try {
        window = std::make_unique<WindowFrontend>(display, Scaling::Sharp);
    } catch (const WindowUnavailable&) {
        return;
    }
    show_screen_message(display, *window, lines);
}

}  // namespace

int run_class_overview_in_window(const ClassOverviewRequest& request,
                                 const std::vector<std::filesystem::path>& shipped_folders) {
    std::vector<std::string> lines = {_("Class overview"), ""};
    int status = 2;
    try {
        enter_menu_start_class_folder(shipped_folders);
        std::ostringstream out, err;
        status = run_class_overview(request, out, err);
        std::cout << out.str();
        std::cerr << err.str();
        add_report(lines, out.str());
        add_report(lines, err.str());
    } catch (const SettingsError& e) {  // as the courseware's start shows it
        std::cerr << kProgramPrefix << e.what() << "\n";
        lines = e.screen_lines();
        lines.pop_back();  // that the courseware stops: here nothing more was to start
    } catch (const std::exception& e) {
        std::cerr << kProgramPrefix << e.what() << "\n";
        add_report(lines, e.what());
    }
    lines.insert(lines.end(), {"", _("Press a key to close this window.")});
    show_in_window(lines);
    return status;
}

}  // namespace vm
