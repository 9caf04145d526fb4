#pragma once
// The overview's files in the folder "overzicht" of the class folder, named
// by the minute like the printouts ("2026-12-24_10-15_klasoverzicht.pdf"),
// with "-2", "-3" ... for a later overview in the same minute. The folder is
// made where it is missing and never reached through a symlink; each file is
// written under a temporary name and placed whole, never over another file.
// Every failure is a std::system_error.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

inline constexpr const char* kOverviewFolder = "overzicht";

struct OverviewFile {
    std::string kind;  // "klasoverzicht.pdf": the name after the minute
    std::string bytes;
};

// The names the files got, in the order given, all of one minute and number.
std::vector<std::string> write_overview_files(const std::filesystem::path& class_folder, const std::tm& minute,
                                              const std::vector<OverviewFile>& files);

}  // namespace vm
