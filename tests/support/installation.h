#pragma once
// The build installed into a scratch prefix as `make install` puts it
// (cmake --install), and the desktop entry's command as a desktop's menu
// runs it.
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace vm::test {

class Installation {
public:
    Installation();  // installs; throws when that fails

    const std::filesystem::path& prefix() const { return prefix_; }
    std::filesystem::path program() const { return prefix_ / "bin" / "velmorante"; }
    std::filesystem::path share() const { return prefix_ / "share"; }
    // The installed desktop entry's Exec line as the menu runs it: split into
    // words by the desktop entry rules, field codes left out, the program
    // found where the installation put it (as PATH finds it). With an
    // action's name, the Exec line of that action ("[Desktop Action NAME]").
    std::vector<std::string> desktop_command(const std::string& action = "") const;

private:
    ScratchFolder scratch_;
    std::filesystem::path prefix_;
};

// The words of an Exec value: separated by spaces, a word in double quotes
// keeping its spaces (\", \`, \$ and \\ within it stand for the sign), the
// field codes (%f, %U ...) left out and %% read as %.
std::vector<std::string> exec_words(const std::string& exec);

}  // namespace vm::test
