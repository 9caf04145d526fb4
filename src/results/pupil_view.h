#pragma once
// The pupil view of the teacher module: one pupil's saved results loaded by
// name and shown in the views of result_views.h, judged against the
// reference values in force now.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Returns to the teacher menu at "STOPPEN" or the stop choice; a name without a
// results file goes back there through the error recovery.
void pupil_view(Services& services, ProgramState& state);

}  // namespace vm
