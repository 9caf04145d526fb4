#pragma once
// Lesson 3 as the main menu starts it, put together from the lesson's own
// screens (lesson_measuring), the judgement and the results module, so that
// the lesson and the results know nothing of each other.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The reference values, the pupil's name (the teacher access name opens the
// teacher module instead), the measuring, the statistics, the saving and the
// results menu. Never returns: it ends with a program restart (or, from the
// error recovery, at the main menu).
[[noreturn]] void measuring_lesson(Services& services, ProgramState& state);

}  // namespace vm
