#pragma once
// The three ways of looking at a pupil's results, offered by the results
// menu and by the pupil view of the teacher module.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

enum class ResultView { Graph = 1, List = 2, Printout = 3 };

// Shows the view, then waits for the space bar (every other key is ignored).
void show_result_view(Services& services, const ProgramState& state, ResultView view);

}  // namespace vm
