#pragma once
// The results list: the 30 measures in a coloured text table, three to a
// row, wrong values blinking.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Shows the list and returns at once; the caller waits for the space bar.
void show_results_list(Services& services, const ProgramState& state);

}  // namespace vm
