#pragma once
// The statistics of lesson 3: error count, largest error and where it lies,
// mean error and grade over the measures done so far.
#include "services/program_state.h"

namespace vm {

// Recomputes state.statistics over measures 1 to n (1–30).
void run_statistics(ProgramState& state, int n);

}  // namespace vm
