#pragma once
// The display test, the display warning, the title screen and the main menu.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Display test, then the main menu; leaves only by a transfer of control.
[[noreturn]] void start(Services& services, ProgramState& state);

}  // namespace vm
