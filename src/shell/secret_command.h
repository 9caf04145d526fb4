#pragma once
// velmorante --set-teacher-code and --set-teacher-access-name: the new value
// asked for twice without echo (from the terminal, or read from standard
// input when that is not one), and its hash stored in the settings file.
#include <filesystem>

#include "services/settings.h"

namespace vm {

// The exit status: 0 when stored, 1 for a refused value, 2 when the file
// cannot be written.
int set_secret(const SecretKind& kind, const std::filesystem::path& settings_file);

}  // namespace vm
