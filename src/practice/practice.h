#pragma once
// The practice mode beside the courseware: reading and setting verniers of
// 1/10, 1/20 and 1/50 mm, with or without a zero error, chosen from a menu
// of its own until the pupil stops. It reads and writes no file.
#include "services/services.h"

namespace vm {

// Returns when the pupil chooses to stop.
void practice(Services& services);

}  // namespace vm
