#pragma once
// Lesson 3's measuring: the workpiece drawn with its box area, the
// introduction with its help pages, and the 30 measures, each typed and
// judged against the reference values, with the info page at hand.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Expects the reference values read and state.pupil_name set. Leaves
// measured values 1–30 set; the statistics are those of the info page last
// shown, if any.
void measure_workpiece(Services& services, ProgramState& state);

}  // namespace vm
