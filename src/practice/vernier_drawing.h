#pragma once
// The practice vernier drawn under lesson 2's enlarged scale: its body, its
// marks (long at the figured ones, every tenth of a millimetre) and its
// figures 0 … 10, and the two arrows that show a line-up.
#include "practice/vernier_kind.h"
#include "services/screen/display.h"
#include "services/screen/graphics.h"

namespace vm {

// The rows the vernier occupies, directly under the scale's edge, as lesson
// 2's vernier does.
inline constexpr int kVernierTopY = 41;
inline constexpr int kVernierBottomY = 58;
inline constexpr int kShortMarkBottomY = 44;
inline constexpr int kLongMarkBottomY = 47;
inline constexpr int kFigureTopY = 49;

// Wipes rows 41–58 and draws the vernier at `reading` (hundredths).
void draw_vernier(Graphics& graphics, const VernierKind& kind, int reading);

// A down arrow over the main-scale mark of `millimetres` (rows 9–22, clear
// of the numbers), and an up arrow under vernier mark `mark` (rows 60–72).
void point_at_scale_mark(Graphics& graphics, int millimetres);
void point_at_vernier_mark(Graphics& graphics, const VernierMarks& marks, int mark);
void erase_arrows(Graphics& graphics);

}  // namespace vm
