#pragma once
// The results menu at the end of lesson 3: the views of the pupil's results
// (result_views.h), until the teacher code closes the lesson.
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Returns when the teacher code has closed the lesson; the lesson then
// restarts the program.
void results_menu(Services& services, const ProgramState& state);

}  // namespace vm
