#include "platform/window/picture_point.h"

#include <algorithm>

namespace vm {
namespace {

// The source pixel along one axis whose span of `length` window pixels from
// `offset` holds the centre of window pixel `d`, `count` source pixels in all.
int along(int d, int offset, int length, int count) {
    long twice = 2L * (d - offset) + 1;
    long source = twice < 0 ? -1 : twice * count / (2L * length);
    return static_cast<int>(std::clamp<long>(source, 0, count - 1));
}

}  // namespace

std::optional<PicturePoint> picture_point(const Rectangle& placed, int width, int height, int window_x,
                                          int window_y) {
    if (placed.width <= 0 || placed.height <= 0 || width <= 0 || height <= 0) return std::nullopt;
    bool inside = window_x >= placed.x && window_x < placed.x + placed.width && window_y >= placed.y &&
                  window_y < placed.y + placed.height;
    return PicturePoint{along(window_x, placed.x, placed.width, width), along(window_y, placed.y, placed.height, height),
                        inside};
}

}  // namespace vm
