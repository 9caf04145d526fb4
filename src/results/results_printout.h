#pragma once
// The results printout: one pupil's 30 measured values in a framed table,
// wrong values marked "#", the errors, the grade and the name, on one page.
#include <optional>
#include <string>
#include <vector>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The page's 44 lines, without their line ends; the last is the form feed.
// A `note` takes the empty line under the pupil's name.
std::vector<std::string> results_page(const ProgramState& state, const std::optional<std::string>& note = std::nullopt);

// Prints the page as one printer job, with a notice on the text screen in
// its current colour; the caller waits for the space bar.
void print_results(Services& services, const ProgramState& state);
// The same with a `note` under the pupil's name.
void print_results(Services& services, const ProgramState& state, const std::optional<std::string>& note);

}  // namespace vm
