#pragma once
// Lesson 2, reading the 1/10 mm vernier: started by key "2" of the main menu.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Never returns: once the teacher code closes the results, the program restarts.
[[noreturn]] void vernier_lesson(Services& services, ProgramState& state);

}  // namespace vm
