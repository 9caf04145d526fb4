#pragma once
// Pixel graphics of the graphics modes: pixels, lines, boxes, circles and
// flood fills. Coordinates are single-precision numbers rounded to whole
// pixels, halves to even; each operation leaves the graphics cursor at the
// last point it used.
#include <cstdint>
#include <span>

#include "services/screen/display.h"

namespace vm {

constexpr int kDefaultColour = -1;

int round_half_even(float v);

class Graphics {
public:
    explicit Graphics(Display& display) : display_(display) {}

    void pset(float x, float y, int colour = kDefaultColour);
    void line(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void box(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void filled_box(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void circle(float x, float y, float radius, int colour = kDefaultColour);
    void fill(float x, float y, int paint = kDefaultColour, int border = kDefaultColour);
    void tiled_fill(float x, float y, std::span<const uint8_t> tile, int border = kDefaultColour);

    // Lines in whole pixels, for the drawing scripts; does not move the pen.
    void draw_line(int x1, int y1, int x2, int y2, uint8_t colour);
    uint8_t colour_or_default(int colour) const;

    Display& display() { return display_; }

private:
    void require_graphics() const;
    template <class ColourOf>
    void flood(int x, int y, uint8_t border, ColourOf colour_of);

    Display& display_;
};

}  // namespace vm
