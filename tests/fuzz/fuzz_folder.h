#pragma once
// The courseware reads its files from the current folder: a fuzz target lays
// each input down as a file in a scratch folder of its own and runs it there.
// The scratch folder is the current folder only while an input runs, so that
// libFuzzer finds the corpus folders and other paths of its command line as
// they were given, and it writes a crashing input where it was started (see
// fuzz_folder.cpp). The folder goes at exit; one that a crashed or killed
// process left is removed by the next fuzz run once that process is gone.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "services/program_state.h"
#include "services/services.h"
#include "support/fake_frontend.h"

namespace vm::fuzz {

// This process's scratch folder, made at the first call.
const std::filesystem::path& scratch_folder();

// While it lives, the scratch folder is the current folder; afterwards the
// folder the process was started in is again.
class InScratchFolder {
public:
    InScratchFolder();
    ~InScratchFolder();
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;
};

// The bytes as the file of that name in the scratch folder.
void lay_down(const char* file_name, const uint8_t* data, size_t size);

// The services a reader runs against, fresh for every input, without the
// error recovery: what cannot be read leaves as its run-time error.
struct Courseware {
    explicit Courseware(const Settings& settings = Settings()) : settings(settings) {}
    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings};
    ProgramState state;
};

}  // namespace vm::fuzz
