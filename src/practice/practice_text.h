#pragma once
// The practice mode's texts: readings written to their vernier's
// resolution, and lines placed on the screen.
#include <string>
#include <string_view>

#include "practice/vernier_kind.h"
#include "services/screen/text_screen.h"

namespace vm {

// "12.35", "0.40", "-0.10" (hundredths, to the kind's decimals: "12.3" at 1/10 mm).
std::string reading_text(const VernierKind& kind, int hundredths);
// With its sign always: "+0.15", "-0.10".
std::string signed_reading_text(const VernierKind& kind, int hundredths);
// One division's worth: "0.1", "0.05", "0.02".
std::string step_text(const VernierKind& kind);

// The text at (row, column); the bottom rows keep the cursor on their line
// so that the screen never scrolls.
void say(TextScreen& screen, int row, int column, std::string_view text);

}  // namespace vm
