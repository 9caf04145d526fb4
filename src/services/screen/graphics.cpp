/*
 * Turns single-precision drawing requests into pixels on the display. The public shapes resolve
 * the colour first, which also rejects text mode, so a bad request leaves the screen and the pen
 * untouched. Then they round the coordinates, plot, and leave the pen on the last point. Clipping
 * is left to set_pixel, so shapes may run over the screen's edge.
 */
#include "services/screen/graphics.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "services/recovery/basic_error.h"

namespace vm {
namespace {

// The two corners of a line or a box, each on the pixel it falls on.
struct Corners {
    int ax, ay, bx, by;
};

Corners corners_of(float x1, float y1, float x2, float y2) {
    return {round_half_even(x1), round_half_even(y1), round_half_even(x2), round_half_even(y2)};
}

// Where the next relative drawing starts: the last point drawn.
void move_pen(Display& display, int x, int y) {
    display.pen().x = x;
    display.pen().y = y;
}

}  // namespace

// Works from the floor, which makes negative halves follow the same rule: 2.5 gives 2, 3.5 gives
// 4, -0.5 gives 0 and -1.5 gives -2.
int round_half_even(float v) {
    float lower = std::floor(v);
    float diff = v - lower;
    long whole = static_cast<long>(lower);
    if (diff > 0.5f || (diff == 0.5f && (whole & 1) != 0)) ++whole;
    return static_cast<int>(whole);
}

void Graphics::require_graphics() const {
    if (!display_.is_graphics()) throw BasicError(kIllegalFunctionCall);
}

uint8_t Graphics::colour_or_default(int colour) const {
    require_graphics();
    if (colour == kDefaultColour) return static_cast<uint8_t>(display_.highest_colour());
    if (colour < 0 || colour > display_.highest_colour()) throw BasicError(kIllegalFunctionCall);
    return static_cast<uint8_t>(colour);
}

void Graphics::pset(float x, float y, int colour) {
    uint8_t c = colour_or_default(colour);
    int px = round_half_even(x);
    int py = round_half_even(y);
    display_.set_pixel(px, py, c);
    move_pen(display_, px, py);
    display_.touch();
}

// Bresenham's algorithm for all directions, both ends included. dy is kept negative so that err
// balances the two axes. From (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1) and (3, 1).
void Graphics::draw_line(int x1, int y1, int x2, int y2, uint8_t colour) {
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        display_.set_pixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    display_.touch();
}

void Graphics::line(float x1, float y1, float x2, float y2, int colour) {
    uint8_t c = colour_or_default(colour);
    auto [ax, ay, bx, by] = corners_of(x1, y1, x2, y2);
    draw_line(ax, ay, bx, by, c);
    move_pen(display_, bx, by);
}

void Graphics::box(float x1, float y1, float x2, float y2, int colour) {
    uint8_t c = colour_or_default(colour);
    auto [ax, ay, bx, by] = corners_of(x1, y1, x2, y2);
    draw_line(ax, ay, bx, ay, c);
    draw_line(bx, ay, bx, by, c);
    draw_line(bx, by, ax, by, c);
    draw_line(ax, by, ax, ay, c);
    move_pen(display_, bx, by);
}

void Graphics::filled_box(float x1, float y1, float x2, float y2, int colour) {
    uint8_t c = colour_or_default(colour);
    auto [ax, ay, bx, by] = corners_of(x1, y1, x2, y2);
    // Must come before the swaps: the pen belongs on the second corner as given, not on the lower
    // right one.
    move_pen(display_, bx, by);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) display_.set_pixel(x, y, c);
    display_.touch();
}

void Graphics::circle(float x, float y, float radius, int colour) {
    uint8_t c = colour_or_default(colour);
    int cx = round_half_even(x), cy = round_half_even(y), r = round_half_even(radius);
    // Midpoint circle: eight symmetric points per step give a closed ring.
    int px = r, py = 0, err = 1 - r;
    // Covers one eighth of the ring, until the two offsets cross. Radius 3 visits (3, 0), (3, 1)
    // and (2, 2); radius 0 plots the centre alone, and a negative radius plots nothing but still
    // moves the pen.
    while (px >= py) {
        const int pts[8][2] = {{px, py}, {py, px}, {-py, px}, {-px, py}, {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto& p : pts) display_.set_pixel(cx + p[0], cy + p[1], c);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
    move_pen(display_, cx, cy);
    display_.touch();
}

}  // namespace vm
