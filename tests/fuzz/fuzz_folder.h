#pragma once
// The courseware reads its files from the current folder: a fuzz target
// works in a fresh temporary one and lays each input down there as a file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/program_state.h"
#include "services/services.h"
#include "support/fake_frontend.h"

namespace vm::fuzz {

inline void enter_scratch_folder() {
    static bool entered = [] {
        std::string name = (std::filesystem::temp_directory_path() / "velmorante-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) __builtin_trap();
        std::filesystem::current_path(name);
        return true;
    }();
    (void)entered;
}

inline void lay_down(const char* file_name, const uint8_t* data, size_t size) {
    enter_scratch_folder();
    std::ofstream(file_name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                        static_cast<std::streamsize>(size));
}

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
