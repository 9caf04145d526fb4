#include "icon/icon_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "caliper/side_view_outlines.h"

namespace vm::icon {
namespace {

using namespace vm::caliper;

// The part of the picture the icon shows: the heads, the slider and the beam
// cut off a little right of the slider, in picture pixels; those are 2.4
// times as tall as wide, as on the 4:3 screen.
constexpr double kLeft = 11, kRight = 236, kTop = 9, kBottom = 87;
constexpr double kPixelAspect = 2.4;
constexpr double kMargin = 8;  // units on either side of the widest extent
constexpr double kBeamTop = 31, kBeamBottom = 50, kBeamLeft = 47;

constexpr double kScaleFactor = (kSide - 2 * kMargin) / (kRight - kLeft);

Point at(double x, double y) {
    double height = (kBottom - kTop) * kPixelAspect * kScaleFactor;
    return {kMargin + (x - kLeft) * kScaleFactor, (kSide - height) / 2 + (y - kTop) * kPixelAspect * kScaleFactor};
}

// The corners of a draw script's outline: every move of it, all absolute
// ("bmX,Y" begins it, "mX,Y" goes on).
std::vector<Point> outline(std::string_view script) {
    std::vector<Point> points;
    while (!script.empty()) {
        size_t end = std::min(script.find(' '), script.size());
        std::string_view move = script.substr(0, end);
        script.remove_prefix(std::min(end + 1, script.size()));
        move.remove_prefix(move.starts_with("bm") ? 2 : 1);
        int x = 0, y = 0;
        size_t comma = move.find(',');
        if (comma == std::string_view::npos ||
            std::from_chars(move.data(), move.data() + comma, x).ec != std::errc{} ||
            std::from_chars(move.data() + comma + 1, move.data() + move.size(), y).ec != std::errc{})
            throw std::invalid_argument("not an absolute move: " + std::string(move));
        points.push_back(at(x, y));
    }
    if (points.size() > 1) points.pop_back();  // back at its start: the shape closes itself
    return points;
}

std::vector<Point> box(double left, double top, double right, double bottom) {
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

Shape filled(std::vector<Point> points, uint32_t colour, double outline_width) {
    return {std::move(points), true, colour, kOutline, outline_width};
}

Shape line(Point from, Point to, double width) { return {{from, to}, false, std::nullopt, kOutline, width}; }

// The main scale through the slider's window: a mark every `step` mm, the
// centimetres longest, the half centimetres longer.
void scale_marks(std::vector<Shape>& shapes, double window_right, int step, double width) {
    for (int mm = 0; kScaleZero + kPixelsPerMm * mm < window_right - 1; mm += step) {
        double x = kScaleZero + kPixelsPerMm * mm;
        double length = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
        shapes.push_back(line(at(x, kMarkBottom - length), at(x, kMarkBottom), width));
    }
}

// Every corner moved to the centre of its pixel, so that a stroke one pixel
// wide along an edge covers one row or column of pixels instead of blurring
// over two.
std::vector<Shape> snapped(std::vector<Shape> shapes, double pixel) {
    for (Shape& shape : shapes)
        for (Point& p : shape.points)
            p = {(std::floor(p.x / pixel) + 0.5) * pixel, (std::floor(p.y / pixel) + 0.5) * pixel};
    return shapes;
}

}  // namespace

std::vector<Shape> caliper_icon(int pixels) {
    double pixel = pixels > 0 ? kSide / pixels : 0;  // one PNG pixel in units
    double outline_width = std::max(3.0, pixel);
    std::vector<Shape> shapes;
    // The beam, its end cut off square with the picture's small chamfers.
    shapes.push_back(filled({at(kBeamLeft, kBeamTop), at(kRight - 1, kBeamTop), at(kRight, kBeamTop + 1),
                             at(kRight, kBeamBottom - 1), at(kRight - 1, kBeamBottom), at(kBeamLeft, kBeamBottom)},
                            kBeamSteel, outline_width));
    shapes.push_back(filled(outline(kFixedHead), kSteel, outline_width));
    shapes.push_back(filled(outline(kSlider), kSteel, outline_width));

    // The window onto the main scale, and the locking screw.
    constexpr double kWindowLeft = 85, kWindowRight = 213, kWindowTop = 33, kWindowBottom = 47;
    shapes.push_back(filled(box(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom), kScale, outline_width));
    int step = pixels == 0 || pixels >= 256 ? 1 : pixels >= 64 ? 5 : 10;
    double mark_width = std::max(outline_width * 0.6, pixel);
    scale_marks(shapes, kWindowRight, step, mark_width);
    shapes.push_back(filled(box(kScrewShankLeft, kScrewHeadBottom, kScrewShankRight, kScrewShankBottom + 1), kScrew,
                            outline_width));
    shapes.push_back(filled(box(kScrewHeadLeft, kScrewHeadTop, kScrewHeadRight, kScrewHeadBottom), kScrew,
                            outline_width));
    // Up to 64 pixels a stroke is one pixel wide: on the grid it stays sharp.
    return pixels != 0 && pixels <= 64 ? snapped(std::move(shapes), pixel) : shapes;
}

}  // namespace vm::icon
