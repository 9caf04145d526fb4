#pragma once
// Saving a pupil's results at the end of lesson 3: the pupil results file
// and one record in the pupil index.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Expects the statistics over all 30 measures. Shows nothing, asks nothing.
void save_pupil_results(Services& services, const ProgramState& state);

}  // namespace vm
