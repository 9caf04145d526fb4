#pragma once
// Turns the display state into RGB pixels in the standard CGA colours, at the
// screen's native size: 640 × 200 in modes 0 and 2, 320 × 200 in mode 1.
#include <cstdint>
#include <vector>

#include "services/screen/display.h"

namespace vm {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
};

uint32_t cga_colour(int index);
// `blink_visible`: whether blinking text is drawn in this frame.
void render_frame(const Display& display, bool blink_visible, Frame& frame);

}  // namespace vm
