// Any bytes as a pupil results file are shown by the pupil view or are a
// clear error: its name on the first line and the 30 values, read and judged.
#include "fuzz/fuzz_folder.h"
#include "results/pupil_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("JANSEN.geg", data, size);
    vm::fuzz::Courseware c;
    c.frontend.type("JANSEN\r2 5");  // the results list, then back to the teacher menu
    try {
        vm::pupil_view(c.services, c.state);
        if (!c.frontend.all_keys_used()) __builtin_trap();
    } catch (const vm::BasicError& error) {
        if (error.code() != vm::kInputPastEnd && error.code() != vm::kFileNotFound) __builtin_trap();
    }
    return 0;
}
