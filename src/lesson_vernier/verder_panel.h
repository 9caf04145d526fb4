#pragma once
// Lesson 2's VERDER panel at the bottom right of its screen, and lesson 2's
// click waits on the VERDER box.
#include "lesson_vernier/pointer_arrow.h"

namespace vm {

// The framed panel with its raised VERDER box; nothing clears it afterwards.
void draw_verder_panel(Services& services);

// Returns when the pupil clicks the VERDER box with `arrow`.
void verder_click_wait(Services& services, const ImageBuffer& arrow);

// The arrow locked to the column x = 596 over the VERDER box; the caller's
// actions handle the left and right keys.
void verder_column_pointer(Services& services, const ImageBuffer& arrow, const ColumnActions& actions);

}  // namespace vm
