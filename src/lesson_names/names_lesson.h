#pragma once
// Lesson 1, the names of six parts of the caliper: started by key "1" of the
// main menu; it never returns but ends in a program restart.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

[[noreturn]] void names_lesson(Services& services, ProgramState& state);

}  // namespace vm
