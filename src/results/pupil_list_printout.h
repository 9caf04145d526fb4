#pragma once
// The pupil list printout of the teacher module: every pupil record of the
// pupil index with its stored figures, grouped by the name's first letter.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Prints records 1–100 as one printer job, "A" to "Z" and within a letter
// in record order; names beginning with anything else are left out.
void print_pupil_list(Services& services, ProgramState& state);

}  // namespace vm
