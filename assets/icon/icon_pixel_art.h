#pragma once
// The smallest sizes of the icon, drawn pixel by pixel: traced outlines
// blur there, so these keep every edge on the pixel grid and the jaws apart.
#include <cstdint>
#include <optional>
#include <vector>

namespace vm::icon {

// Row by row, 0xAARRGGBB; none when no drawing of that size exists.
std::optional<std::vector<uint32_t>> drawn_pixel_by_pixel(int pixels);

}  // namespace vm::icon
