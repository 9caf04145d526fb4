#pragma once
// The enlarged main scale across the top of lesson 2's screen: its edge at
// y = 40, a mark every millimetre (10 pixels) from 0 mm at x = 18 up to
// 61 mm, taller at the fives and tens, the tens numbered above. The practice
// mode draws its verniers under the same scale.
#include "services/screen/graphics.h"
#include "services/screen/text_screen.h"

namespace vm {

inline constexpr int kScaleZeroX = 18;
inline constexpr int kPixelsPerMillimetre = 10;
inline constexpr int kScaleEdgeY = 40;
inline constexpr int kLastScaleMillimetre = 61;

// The pixel column of the main-scale mark of `millimetres`.
constexpr int scale_mark_x(int millimetres) { return kScaleZeroX + kPixelsPerMillimetre * millimetres; }

// Draws the scale over whatever the top of the screen shows (it clears
// nothing itself).
void draw_main_scale(Graphics& graphics, TextScreen& screen);

}  // namespace vm
