/*
 * Sets up the courseware's services inside the test process and records what error recovery does
 * with them. An error goes through the installed handler to recover_from_error, and each key the
 * frontend is asked for first stores the screen as it stands.
 */
#include "support/courseware_in_process.h"

#include <algorithm>

#include "shell/error_recovery_screen.h"
#include "support/pinned_printer.h"

namespace vm::test {
namespace {

Settings pinned_settings(const ScratchFolder& folder) {
    folder.write("velmorante.ini", kPinnedPrinter);
    return Settings::load(folder.path() / "velmorante.ini");
}

}  // namespace

// The old folder is saved in the initialiser list, before the body changes it.
CoursewareInProcess::CoursewareInProcess()
    : settings(pinned_settings(settings_folder)), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
    services.recovery.set_handler([this](const BasicError& error, const Operation& operation) {
        Continuation taken = recover_from_error(services, state, error, operation);
        continuations.push_back(taken);
        return taken;
    });
    services.recovery.install();
    frontend.on_key = [this] {
        std::string detail;
        for (int r = 22; r <= kTextRows; ++r) detail += row(r);
        screens_at_keys.push_back({row(3), row(4), row(15), display.cell(3, 1).attribute, detail});
    };
}

// Runs before the members are destroyed, so the scratch folder is no longer the current one when
// it goes.
CoursewareInProcess::~CoursewareInProcess() { std::filesystem::current_path(previous_); }

std::vector<std::string> CoursewareInProcess::file_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string CoursewareInProcess::row(int r) const {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(display.cell(r, c).character);
    // A blank row gives npos, and npos + 1 is 0, hence an empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace vm::test
