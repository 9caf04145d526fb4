/*
 * Paints flat shapes into pixels by sampling: for each pixel a grid of points is tested against
 * the shapes, and the hits give its colour while their share gives its alpha. The shapes' bounds
 * are worked out once beforehand, in the same order as the shapes, so that most of the costly
 * outline tests can be skipped. A shape needs at least one point, as its first is read unchecked.
 */
#include "icon/icon_raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vm::icon {
namespace {

// Even-odd: whether a ray to the right crosses the outline an odd number of times.
bool inside(const std::vector<Point>& polygon, Point p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point &a = polygon[i], &b = polygon[j];
        // The first test counts a corner as belonging to one side only, so a ray through it is not
        // counted twice; it also skips level edges, which would make the divisor zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
    return in;
}

double distance_to_segment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment, which rounds the stroke's ends and joins; a
    // segment of length zero is treated as a point.
    double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool on_stroke(const Shape& shape, Point p) {
    size_t segments = shape.closed ? shape.points.size() : shape.points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
        if (distance_to_segment(p, shape.points[i], shape.points[(i + 1) % shape.points.size()]) <=
            shape.stroke_width / 2)
            return true;
    return false;
}

struct Bounds {
    double left, top, right, bottom;
    bool holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

Bounds bounds(const Shape& shape) {
    Bounds b{shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y};
    for (const Point& p : shape.points)
        b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    // Half the stroke lies outside the path; without this margin the bounds test would cut it off.
    double reach = shape.stroke ? shape.stroke_width / 2 : 0;
    return {b.left - reach, b.top - reach, b.right + reach, b.bottom + reach};
}

// The colour that the last shape painting a point gives it; none: transparent.
std::optional<uint32_t> colour_at(const std::vector<Shape>& shapes, const std::vector<Bounds>& extents, Point p) {
    // There is no early exit: later shapes cover earlier ones, and a shape's stroke covers its own
    // fill.
    std::optional<uint32_t> colour;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (!extents[i].holds(p)) continue;
        if (shape.fill && shape.closed && inside(shape.points, p)) colour = shape.fill;
        if (shape.stroke && on_stroke(shape, p)) colour = shape.stroke;
    }
    return colour;
}

}  // namespace

std::vector<uint32_t> rasterise(const std::vector<Shape>& shapes, int pixels) {
    // Finer sampling where a pixel holds more of the drawing.
    const int samples = pixels >= 128 ? 4 : 8;
    const double unit = kSide / pixels;
    std::vector<Bounds> extents;
    for (const Shape& shape : shapes) extents.push_back(bounds(shape));
    std::vector<uint32_t> image(static_cast<size_t>(pixels) * pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            std::array<double, 3> sum{};
            int painted = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Point p{(x + (sx + 0.5) / samples) * unit, (y + (sy + 0.5) / samples) * unit};
                    std::optional<uint32_t> colour = colour_at(shapes, extents, p);
                    if (!colour) continue;
                    ++painted;
                    for (int c = 0; c < 3; ++c) sum[c] += (*colour >> (16 - 8 * c)) & 0xFF;
                }
            }
            if (painted == 0) continue;
            // With 8 × 8 samples, 16 hits give 255 × 16 / 64 = 63.75, so alpha 64.
            uint32_t pixel = static_cast<uint32_t>(std::lround(255.0 * painted / (samples * samples))) << 24;
            // Dividing by the hits, not by all samples, keeps the clear ones from darkening an
            // edge.
            for (int c = 0; c < 3; ++c) pixel |= static_cast<uint32_t>(std::lround(sum[c] / painted)) << (16 - 8 * c);
            image[static_cast<size_t>(y) * pixels + x] = pixel;
        }
    }
    return image;
}

}  // namespace vm::icon
