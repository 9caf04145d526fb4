#pragma once
// Lesson 3's upper screen: the isometric drawing of the workpiece on its red
// background, the green box area with the VERDER and help boxes, and the 30
// dimension callouts drawn over it one at a time.
#include "services/screen/image_buffer.h"
#include "services/services.h"

namespace vm {

// The pointer arrow image: 13 × 16 pixels of mode 1.
constexpr size_t kArrowWords = 34;

// Expects mode 1 freshly set and cleared (background 0, palette 2). Leaves
// the drawing colour at 3, the text panel black and the arrow in `arrow`.
void draw_workpiece(Services& services, ImageBuffer& arrow);

// The green callout of measure 1–30; leaves the drawing colour at 1.
void draw_callout(Graphics& graphics, int measure);

}  // namespace vm
