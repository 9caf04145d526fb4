#pragma once
// How a printed item ends, on the screen, the printer or in a file.

namespace vm {

// Whether a printed item ends its line or leaves the cursor behind it.
enum class End { Line, Stay };

}  // namespace vm
