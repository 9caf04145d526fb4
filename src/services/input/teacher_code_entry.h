#pragma once
// The teacher code, typed unseen and confirmed with Enter, that closes a
// lesson's results screen.
#include "services/input/keyboard.h"
#include "services/settings/settings.h"

namespace vm {

// Polls the keyboard, collecting what is typed (nothing is shown; "a"–"z"
// count as upper case, an extended key adds both its characters). True when
// Enter confirms the teacher code; false after Enter with anything else or
// once an eleventh character is typed, when the caller builds its screen again.
bool teacher_code_typed(Keyboard& keyboard, const Settings& settings);

}  // namespace vm
