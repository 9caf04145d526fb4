#pragma once
// The practice mode beside the courseware: reading and setting verniers of
// 1/10, 1/20 and 1/50 mm, with or without a zero error, chosen from a menu
// of its own until the pupil stops. It reads and writes no file.
#include "practice/vernier_kind.h"
#include "services/services.h"

namespace vm {

// The menu's key for a vernier of kVernierKinds, with or without a zero error.
char practice_menu_key(const VernierKind& kind, bool with_zero_error);

// Returns when the pupil chooses to stop.
void practice(Services& services);

}  // namespace vm
