#pragma once
// The reference-value editor of the teacher module: the 30 reference values
// reviewed one by one, changed where the teacher types a new one, and
// written back to the reference values file.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Returns to the teacher menu; after a "J" to its warning only once the
// file is written.
void edit_reference_values(Services& services, ProgramState& state);

}  // namespace vm
