#pragma once
// The caliper picture the build ships, as the lessons show it: loaded into
// the 8,092-word picture buffer and pasted at (0,0) by exclusive-or on a
// cleared 640 × 200 screen.
#include <cstdint>
#include <vector>

#include "services/screen/display.h"

namespace vm::test {

std::vector<uint8_t> caliper_picture_file();
// Pastes the given picture file onto `display`, cleared in mode 2 first.
void show_caliper_picture(Display& display, const std::vector<uint8_t>& file);

}  // namespace vm::test
