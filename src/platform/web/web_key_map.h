#pragma once
// The PC keyboard as the web page sees it, the same keys as the window
// takes them: a key press's KeyboardEvent.key names Enter, Backspace, Esc,
// Tab and the extended keys (the keypad with Num Lock off names its cursor
// keys), and "NumpadDecimal" the keypad's decimal key with Num Lock on; any
// other single character is text typed in the user's layout.
#include <optional>
#include <string_view>

#include "services/frontend.h"

namespace vm {

// The key a named key press stands for; nullopt for text and for keys the
// courseware has no use for (Shift, Control ...).
std::optional<KeyPress> key_for_web_key(std::string_view key);
// Whether the key press is typed text: one character, Control and Meta up.
bool is_typed_text(std::string_view key, bool control_or_meta);

}  // namespace vm
