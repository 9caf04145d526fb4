#pragma once
// The teacher module: the teacher menu and the functions it reaches.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Runs until the teacher chooses to stop, which restarts the program.
[[noreturn]] void teacher_menu(Services& services, ProgramState& state);

}  // namespace vm
