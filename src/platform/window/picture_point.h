#pragma once
// Where the mouse points in the picture: the window's pixel mapped back
// through the scaling that put the picture into the window.
#include <optional>

#include "platform/window/letterbox.h"

namespace vm {

struct PicturePoint {
    int x = 0;
    int y = 0;
    bool inside = false;  // over the picture, not over the bars around it
    bool operator==(const PicturePoint&) const = default;
};

// The pixel of a `width` × `height` picture drawn into `placed` (in the
// window's pixels) under the window's pixel (`window_x`, `window_y`): the
// one that covers the centre of that pixel. Outside `placed`, the nearest
// pixel on the picture's edge; nothing while no picture has been placed.
std::optional<PicturePoint> picture_point(const Rectangle& placed, int width, int height, int window_x, int window_y);

}  // namespace vm
