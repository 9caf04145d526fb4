// Any bytes as the settings file are settings or an error naming the file
// and the line.
#include <string>

#include "fuzz/fuzz_folder.h"
#include "services/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("velmorante.ini", data, size);
    try {
        vm::Settings::load("velmorante.ini");
    } catch (const vm::SettingsError& error) {
        if (std::string(error.what()).find("velmorante.ini") == std::string::npos) __builtin_trap();
    }
    return 0;
}
