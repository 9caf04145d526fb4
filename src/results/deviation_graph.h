#pragma once
// The deviation graph: one bar per measure in the four-colour mode, 0.01 mm
// to the pixel, upwards when the measured value is too large.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Draws the graph of the pupil's measured values against the reference
// values and returns at once; the caller waits for the space bar.
void show_deviation_graph(Services& services, const ProgramState& state);

}  // namespace vm
