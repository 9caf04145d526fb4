#pragma once
// The three drawings of the caliper picture "VELMORLO.BIN", each in its own
// part of the 640 × 200 two-colour surface: the caliper seen from the side
// (rows 0–99), the pointer arrow (300,110)–(330,130) and the enlarged
// 1/10 mm vernier (rows 141–158).
#include "services/screen/graphics.h"
#include "services/screen/text_screen.h"

namespace vm::caliper {

void draw_side_view(Graphics& graphics);
void draw_pointer_arrow(Graphics& graphics);
void draw_enlarged_vernier(TextScreen& screen, Graphics& graphics);

}  // namespace vm::caliper
