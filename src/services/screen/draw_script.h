#pragma once
// Turtle-style drawing scripts ("bm480,75r40d17"): U D L R E F G H n moves,
// M x,y (absolute) and M ±x,±y (relative), the B (move without drawing) and
// N (return afterwards) prefixes and C n (colour). The pen is the shared
// graphics cursor; a malformed script is an illegal function call (code 5).
#include <string_view>

#include "services/screen/graphics.h"

namespace vm {

void run_script(Graphics& graphics, std::string_view script);

}  // namespace vm
