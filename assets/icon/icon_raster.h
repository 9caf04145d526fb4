#pragma once
// The icon's shapes painted into a square of pixels, each pixel the average
// of a grid of samples so that edges are smooth.
#include <cstdint>
#include <vector>

#include "icon/icon_shapes.h"

namespace vm::icon {

// Row by row, 0xAARRGGBB with straight (not premultiplied) alpha.
std::vector<uint32_t> rasterise(const std::vector<Shape>& shapes, int pixels);

}  // namespace vm::icon
