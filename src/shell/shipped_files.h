#pragma once
// Where the files the courseware ships are found: the caliper picture and
// the reference values file that a new class folder starts with.
#include <filesystem>
#include <vector>

namespace vm {

inline constexpr const char* kReferenceValuesFile = "MEETGEGE.VES";

// In order: the installation's share folder (share/velmorante beside the
// program's bin folder, wherever the installation was put), and for a
// program in its build tree the build's class-files folder.
std::vector<std::filesystem::path> shipped_file_folders();

}  // namespace vm
