#pragma once
// The lessons the main menu starts, by their key.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

using LessonEntry = void (*)(Services&, ProgramState&);

// The lesson of key "1" to "3", or nullptr while it is not part of the program.
LessonEntry lesson_for_key(char key);

}  // namespace vm
