#pragma once
// What the error recovery shows and asks: the brown-on-black text screen
// with a Dutch message for the error, the space bar, and the way to go on.
#include "services/recovery/error_recovery.h"
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// A printer's message also offers Escape, which gives the printout up
// (GiveUpPrintout); the error's detail is shown on the bottom rows.
Continuation recover_from_error(Services& services, ProgramState& state, const BasicError& error,
                                const Operation& operation);

}  // namespace vm
