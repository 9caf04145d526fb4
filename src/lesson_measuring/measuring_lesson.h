#pragma once
// Lesson 3, the measuring lesson: the pupil measures the 30 dimensions of
// the workpiece, each judged against the reference values; the results are
// saved and shown in the results menu. The teacher access name typed as the
// pupil name opens the teacher menu instead.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Started by key "3" of the main menu; never returns: it ends with a program
// restart (or, from the error recovery, at the main menu).
[[noreturn]] void measuring_lesson(Services& services, ProgramState& state);

}  // namespace vm
