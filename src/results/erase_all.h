#pragma once
// Erase-all of the teacher module: every pupil results file and the pupil
// index deleted after a confirmation; the reference values file stays.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Only an upper-case "J" to its question deletes; returns to the teacher menu.
void erase_all(Services& services, ProgramState& state);

}  // namespace vm
