#pragma once
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The title screen and main menu; starts the chosen lesson (which ends in a
// program restart) or ends the program on "4".
void main_menu(Services& services, ProgramState& state);

}  // namespace vm
