#pragma once
// Settings files as root, a teacher or a pupil leaves them, and runs of the
// courseware that may not take long, for the tests of what it trusts.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/runner.h"

namespace vm::test {

inline constexpr uid_t kTeacher = 1234;  // the owner of a class folder
inline constexpr uid_t kPupil = 4321;

// A class folder "klas" inside the runner's folder, which is the folder
// above it and keeps the key scripts, outputs and snapshots; it holds the
// files the courseware ships, and the program runs in it.
class TestClassFolder {
public:
    TestClassFolder();
    std::filesystem::path path() const { return runner.folder() / "klas"; }
    std::filesystem::path settings() const { return path() / "velmorante.ini"; }
    // Where a print command of settings_opening_to leaves what it printed.
    std::filesystem::path mark() const { return runner.folder() / "printed"; }
    Runner runner;
};

// Settings lines: the teacher access name `name` (upper case), and a print
// command that leaves the printed text at `mark`.
std::string access_name_setting(const std::string& name);
std::string printing_to(const std::filesystem::path& mark);
// From the main menu into the teacher menu by `name`, snapshot "menu", the
// pupil list printed, the end.
std::string print_as_teacher(const std::string& name);
// Whether snapshot "menu" shows the teacher menu.
bool shows_teacher_menu(const Runner& runner);

// Writes `text` as the new file `path`, owned by `owner`, with exactly `mode`.
void lay_settings_file(const std::filesystem::path& path, const std::string& text, uid_t owner, mode_t mode = 0644);
// Gives `folder` to `owner` with exactly `mode`.
void set_folder(const std::filesystem::path& folder, uid_t owner, mode_t mode);

// Runs the key script as Runner::run does, but kills the program once
// `limit` has passed: then nothing.
std::optional<RunResult> run_within(const Runner& runner, const std::string& key_script,
                                    std::chrono::seconds limit = std::chrono::seconds(60));

// The snapshot's text as one flowing text: its rows without their margins,
// joined by a space, so that a sentence wrapped over rows reads whole.
std::string screen_text(const Snapshot& snapshot);

}  // namespace vm::test
