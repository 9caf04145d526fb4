#pragma once
// A class folder in one step: made, given the shipped reference values file
// (an existing one is never overwritten), and the teacher told in Dutch
// what to do next.
#include <filesystem>
#include <ostream>
#include <vector>

namespace vm {

// `shipped_folders`: where the shipped reference values file is looked for,
// in order. Returns the exit status; what failed goes to `errors`.
int prepare_class_folder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& shipped_folders,
                         std::ostream& out, std::ostream& errors);

}  // namespace vm
