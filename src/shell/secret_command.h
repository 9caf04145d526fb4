#pragma once
// velmorante --set-teacher-code and --set-teacher-access-name: the new value
// asked for twice without echo (from the terminal, or read from standard
// input when that is not one), and its hash stored in the settings file:
// the class folder's, or with --system the system's.

#include "services/settings/settings.h"

namespace vm {

// Refuses before asking when the file it would write would not be trusted,
// or the file that is there is not trusted or cannot be used. The exit
// status: 0 when stored, 1 for a refused value, 2 when nothing can be stored.
int set_secret(const SecretKind& kind, const SettingsPlace& place);

}  // namespace vm
