// Flood fills: the 4-connected region around the start point whose pixels do
// not have the border colour. Every pixel of the region is painted once, so a
// paint colour or tile that differs from the border cannot make it leak or loop.
#include <vector>

#include "services/recovery/basic_error.h"
#include "services/screen/graphics.h"

namespace vm {

template <class ColourOf>
void Graphics::flood(int x, int y, uint8_t border, ColourOf colour_of) {
    display_.pen().x = x;
    display_.pen().y = y;
    if (!display_.inside(x, y) || display_.pixel(x, y) == border) return;
    const int w = display_.width();
    std::vector<bool> seen(static_cast<size_t>(w) * kHeight, false);
    auto open = [&](int px, int py) {
        return display_.inside(px, py) && !seen[py * w + px] && display_.pixel(px, py) != border;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (open(left - 1, sy)) --left;
        while (open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            seen[sy * w + px] = true;
            display_.set_pixel(px, sy, colour_of(px, sy));
        }
        for (int ny : {sy - 1, sy + 1}) {
            bool in_run = false;
            for (int px = left; px <= right; ++px) {
                bool o = open(px, ny);
                if (o && !in_run) stack.emplace_back(px, ny);
                in_run = o;
            }
        }
    }
    display_.touch();
}

void Graphics::fill(float x, float y, int paint, int border) {
    uint8_t p = colour_or_default(paint);
    uint8_t b = colour_or_default(border);
    flood(round_half_even(x), round_half_even(y), b, [p](int, int) { return p; });
}

void Graphics::tiled_fill(float x, float y, std::span<const uint8_t> tile, int border) {
    if (tile.empty()) throw BasicError(kIllegalFunctionCall);
    uint8_t b = colour_or_default(border);
    const int bits = display_.bits_per_pixel();
    const int per_byte = 8 / bits;
    const uint8_t mask = static_cast<uint8_t>((1 << bits) - 1);
    flood(round_half_even(x), round_half_even(y), b, [&](int px, int py) {
        uint8_t byte = tile[py % tile.size()];
        int shift = 8 - bits * (px % per_byte + 1);
        return static_cast<uint8_t>((byte >> shift) & mask);
    });
}

}  // namespace vm
