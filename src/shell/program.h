#pragma once
// The program from its start to its end, with every program restart.
#include <filesystem>
#include <vector>

#include "services/screen/display.h"
#include "services/frontend.h"
#include "services/settings/settings.h"

namespace vm {

// Runs until the program ends; returns its exit status (1 after an error
// that no recovery handled, whose English text goes to standard error).
// `picture_folders`: where the installed caliper picture is looked for.
int run_program(Display& display, Frontend& frontend, const Settings& settings,
                const std::vector<std::filesystem::path>& picture_folders = {});

// The practice mode alone, until the pupil stops it or the front end ends;
// it reads no settings and no files, so it runs in any folder.
int run_practice(Display& display, Frontend& frontend);

}  // namespace vm
