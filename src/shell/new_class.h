#pragma once
// A class folder in one step: made, given the shipped reference values file
// (an existing one is never overwritten), shared with the group of the
// pupils' accounts when one is given, and the teacher told in Dutch what
// was done and what to do next.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vm {

// What `velmorante --new-class DIR [--group GROUP]` asks for.
struct ClassFolderRequest {
    std::filesystem::path folder;
    std::optional<std::string> group;  // a group name or number
};

// `shipped_folders`: where the shipped reference values file is looked for,
// in order. Returns the exit status; what failed goes to `errors`.
int prepare_class_folder(const ClassFolderRequest& request, const std::vector<std::filesystem::path>& shipped_folders,
                         std::ostream& out, std::ostream& errors);

}  // namespace vm
