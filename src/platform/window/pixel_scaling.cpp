#include "platform/window/pixel_scaling.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vm {
namespace {

// The 640 × 200 picture of the CGA's modes at 4:3: a pixel is 12/5 times as tall as wide.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 200;

// Nearest neighbours: device pixel `d` shows the source pixel under its centre.
Sample nearest(int d, int count, int length) { return {(2 * d + 1) * count / (2 * length), 0}; }

// Sharp: the source scaled up by the largest whole multiple that fits
// (`whole`), then linearly to the length, so that only the device pixels at
// a source pixel's edge are blends. The device pixel's centre in the
// multiplied source's pixels is num / den - 1/2, kept in whole numbers.
Sample sharp(int d, int count, int length) {
    const long whole = std::max(1, length / count);
    const long num = (2L * d + 1) * count * whole - length;
    const long den = 2L * length;
    if (num < 0) return {0, 0};  // left of the first pixel's centre
    const long texel = num / den;
    const long fraction = num - texel * den;
    const int first = static_cast<int>(texel / whole);
    const int second = static_cast<int>((texel + 1) / whole);
    if (second == first || second >= count) return {first, 0};
    return {first, static_cast<int>((fraction * kFullWeight + den / 2) / den)};
}

// Integer: every source pixel the same whole number of device pixels.
Sample whole(int d, int count, int length) { return {d * count / length, 0}; }

// The largest picture of whole multiples (`across` device pixels per picture
// pixel across, `down` down) nearest 4:3, centred; nothing fits below 640 × 400.
std::optional<Rectangle> whole_multiples(int width, int height) {
    for (int across = width / kPictureWidth; across >= 1; --across) {
        int down = static_cast<int>(std::lround(across * 12 / 5.0));
        if (down * kPictureHeight > height) continue;
        int w = across * kPictureWidth;
        int h = down * kPictureHeight;
        return Rectangle{(width - w) / 2, (height - h) / 2, w, h};
    }
    return std::nullopt;
}

}  // namespace

std::vector<Sample> axis_samples(Scaling scaling, int count, int length) {
    std::vector<Sample> samples(static_cast<size_t>(length));
    for (int d = 0; d < length; ++d) {
        switch (scaling) {
        case Scaling::Sharp: samples[d] = sharp(d, count, length); break;
        case Scaling::Integer: samples[d] = whole(d, count, length); break;
        case Scaling::Nearest: samples[d] = nearest(d, count, length); break;
        }
    }
    return samples;
}

PixelScaling pixel_scaling(Scaling scaling, int window_width, int window_height, int source_width, int source_height) {
    PixelScaling result;
    std::optional<Rectangle> whole_box;
    if (scaling == Scaling::Integer) whole_box = whole_multiples(window_width, window_height);
    if (scaling == Scaling::Integer && !whole_box) scaling = Scaling::Sharp;
    result.placed = whole_box ? *whole_box : letterbox(window_width, window_height);
    result.columns = axis_samples(scaling, source_width, result.placed.width);
    result.rows = axis_samples(scaling, source_height, result.placed.height);
    return result;
}

}  // namespace vm
