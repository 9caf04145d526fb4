#pragma once
// The reference values file MEETGEGE.VES: the 30 dimensions of the workpiece,
// one line each in the picture "###.##".
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Reference values 1–30 from "meetgege.ves" (the start of lesson 3).
void read_reference_values(Services& services, ProgramState& state);

// Reference values 1–30 into "MEETGEGE.VES", replacing the old file whole
// at the close (the reference-value editor). A full disk or a channel error
// while the file is created, written or closed starts the writing again
// once the recovery says so; until then the old file stays as it was.
void write_reference_values(Services& services, const ProgramState& state);

}  // namespace vm
