#pragma once
// The ways of looking at a pupil's results that the results menu and the
// pupil view of the teacher module offer: show_deviation_graph,
// show_results_list and print_results. Each shows its view and returns at once.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

using ResultView = void (*)(Services& services, const ProgramState& state);

// Shows the view, then waits for the space bar (every other key is ignored).
void show_result_view(Services& services, const ProgramState& state, ResultView view);

}  // namespace vm
