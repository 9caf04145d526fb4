// Any bytes as the pupil index are printed by the pupil list printout, the
// records it can use and nothing else, and the index is left as it was.
#include <cstring>

#include "fuzz/fuzz_folder.h"
#include "results/pupil_list_printout.h"

namespace {

const vm::Settings& printer_to_nowhere() {
    static const vm::Settings settings = [] {
        const char text[] = "printer = command:cat > /dev/null\nprinter_format = text\n";
        vm::fuzz::lay_down("velmorante.ini", reinterpret_cast<const uint8_t*>(text), std::strlen(text));
        return vm::Settings::load("velmorante.ini");
    }();
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::Courseware c(printer_to_nowhere());
    vm::fuzz::lay_down("DATASORT.ASC", data, size);
    vm::print_pupil_list(c.services, c.state);
    if (std::filesystem::file_size("DATASORT.ASC") != size) __builtin_trap();
    return 0;
}
