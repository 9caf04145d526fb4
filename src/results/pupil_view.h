#pragma once
// The pupil view of the teacher module: one pupil's saved results loaded by
// name and shown as the graph, the list or the printout, judged against the
// reference values in force now.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Returns to the teacher menu at "STOPPEN" or choice 5; a name without a
// results file goes back there through the error recovery.
void pupil_view(Services& services, ProgramState& state);

}  // namespace vm
