#pragma once
// The results printout: one pupil's 30 measured values in a framed table,
// wrong values marked "#", the errors, the grade and the name, on one page.
#include <string>
#include <vector>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The page's 44 lines, without their line ends; the last is the form feed.
std::vector<std::string> results_page(const ProgramState& state);

// Prints the page as one printer job, with a notice on the text screen in
// its current colour; the caller waits for the space bar.
void print_results(Services& services, const ProgramState& state);

}  // namespace vm
