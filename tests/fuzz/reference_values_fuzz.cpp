// Any bytes as the reference values file are 30 values or a clear error.
#include "fuzz/fuzz_folder.h"
#include "results/reference_values_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("MEETGEGE.VES", data, size);
    vm::fuzz::Courseware c;
    try {
        vm::read_reference_values(c.services, c.state);
    } catch (const vm::BasicError& error) {
        // What cannot be read is a run-time error the recovery can report.
        if (error.code() != vm::kInputPastEnd && error.code() != vm::kDeviceIoError) __builtin_trap();
    }
    return 0;
}
