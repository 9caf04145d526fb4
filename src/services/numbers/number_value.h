#pragma once
// A text read as a number, the way the courseware reads what a teacher typed.
#include <string_view>

namespace vm {

// The number at the start of `text`: leading blanks skipped, then an
// optional "-", digits with at most one point; reading stops at the first
// character that cannot continue the number. The single nearest to it; 0
// when there is no number ("" and "." read as 0, "1/2" as 1).
float number_value(std::string_view text);

}  // namespace vm
