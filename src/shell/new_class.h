#pragma once
// A class folder in one step: made, given the shipped reference values file
// (an existing one is never overwritten), shared with the group of the
// pupils' accounts when one is given, and the teacher told what was done and
// what to do next.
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

// What giving a class folder the shipped reference values did.
enum class ReferenceValues { Copied, Kept, NotShipped };

// Copies the shipped reference values file into `folder` unless it holds one
// already (in any case of its name). Failures are std::system_errors, or
// BasicErrors for a folder that cannot be read.
ReferenceValues give_reference_values(const std::filesystem::path& folder,
                                      const std::vector<std::filesystem::path>& shipped_folders);

}  // namespace vm
