// Lays its input down in the scratch folder and crashes: for the test of
// what a crashed fuzz run leaves behind (after_a_crash.sh).
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("INPUT", data, size);
    __builtin_trap();
}
