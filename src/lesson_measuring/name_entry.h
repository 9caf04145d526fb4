#pragma once
// The pupil's surname, typed and confirmed at the start of lesson 3.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Returns when the pupil has confirmed a name with "J"; state.pupil_name is
// then the name as typed (upper case, at most 15 characters, maybe empty).
void name_entry(Services& services, ProgramState& state);

}  // namespace vm
