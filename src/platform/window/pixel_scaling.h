#pragma once
// How the screen's pixels are laid on the window's: where the picture goes
// (black bars around it), and for each of its device columns and rows the
// source column or row shown there and how much of the next one is blended
// in. Columns and rows are scaled apart, so that the CGA's tall pixels keep
// the 4:3 shape of its monitor.
#include <vector>

#include "platform/window/letterbox.h"
#include "services/settings/scaling_setting.h"

namespace vm {

// The source column or row a device column or row shows, and the weight of
// the one after it, out of kFullWeight: 0 outside a pixel's edges.
struct Sample {
    int source = 0;
    int next_weight = 0;
    bool operator==(const Sample&) const = default;
};

inline constexpr int kFullWeight = 256;

struct PixelScaling {
    Rectangle placed;
    std::vector<Sample> columns;  // one for each column of `placed`
    std::vector<Sample> rows;     // one for each row of `placed`
};

// `source_width` × `source_height`: the frame (640 or 320 × 200), which fills
// the 4:3 shape of a 640 × 200 picture of tall pixels. `integer` in a window
// too small for one whole multiple scales as `sharp` does.
PixelScaling pixel_scaling(Scaling scaling, int window_width, int window_height, int source_width, int source_height);

// The samples of one axis of `length` device pixels showing `count` source
// pixels (length ≥ 1, count ≥ 1).
std::vector<Sample> axis_samples(Scaling scaling, int count, int length);

}  // namespace vm
