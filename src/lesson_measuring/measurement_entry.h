#pragma once
// One measurement: the pupil types the measured value in the text panel; it
// is stored rounded to 0.01 mm and judged against the reference value.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Expects the text panel black. Leaves measured value `measure` set and the
// judgement in the panel.
void measurement_entry(Services& services, ProgramState& state, int measure);

}  // namespace vm
