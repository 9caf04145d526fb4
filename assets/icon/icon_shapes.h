#pragma once
// The desktop icon as a few flat vector shapes on a transparent square of
// kSide × kSide units: what both the scalable icon and the PNG sizes are
// made from.
#include <cstdint>
#include <optional>
#include <vector>

namespace vm::icon {

constexpr double kSide = 256;

// The palette: dark outlines that show the shape on a light panel around
// light steel that shows it on a dark one, and the scale's ivory.
constexpr uint32_t kOutline = 0x2B3038;
constexpr uint32_t kSteel = 0xB8C1CB;
constexpr uint32_t kBeamSteel = 0x98A3AF;
constexpr uint32_t kScale = 0xF6EDC6;
constexpr uint32_t kScrew = 0x6B7682;

struct Point {
    double x = 0, y = 0;
};

// A path filled (even-odd) and then stroked along its centre with round
// joins and ends, as SVG paints it.
struct Shape {
    std::vector<Point> points;
    bool closed = true;
    std::optional<uint32_t> fill;  // 0xRRGGBB
    std::optional<uint32_t> stroke;
    double stroke_width = 0;
};

// The caliper's jaws, slider and beam, drawn for a PNG of `pixels` across:
// the smaller the size, the fewer the scale's marks, and no stroke is less
// than a pixel wide. 0: the scalable icon, with every mark.
std::vector<Shape> caliper_icon(int pixels);

}  // namespace vm::icon
