#include "support/even_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace vm::test {
namespace {

// How far a source pixel's drawn width (its share of the blended edges
// counted) may be from the exact scale: a quarter of a device pixel, where
// nearest neighbours are off by half a device pixel and more.
constexpr double kWidthTolerance = 0.25;
// A blend's channels against the straight line between its two colours.
constexpr int kBlendTolerance = 2;

int channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

// Where `shown` lies between `a` and `b` (0: a, 1: b), when it is a blend of them.
std::optional<double> blend_weight(uint32_t shown, uint32_t a, uint32_t b) {
    int widest = 0;
    for (int shift : {16, 8, 0})
        if (std::abs(channel(b, shift) - channel(a, shift)) > std::abs(channel(b, widest) - channel(a, widest)))
            widest = shift;
    double t = double(channel(shown, widest) - channel(a, widest)) / (channel(b, widest) - channel(a, widest));
    if (t < 0 || t > 1) return std::nullopt;
    for (int shift : {16, 8, 0}) {
        double expected = channel(a, shift) + t * (channel(b, shift) - channel(a, shift));
        if (std::abs(channel(shown, shift) - expected) > kBlendTolerance) return std::nullopt;
    }
    return t;
}

// One device row or column through the source pixels' centres: `shown(d)`
// for d in [0, length), `source(i)` for i in [0, count). Empty when even,
// else what is wrong.
std::string uneven_line(const std::function<uint32_t(int)>& shown, int length, const std::function<uint32_t(int)>& source,
                        int count, Edges edges) {
    const double scale = double(length) / count;
    std::vector<double> width(static_cast<size_t>(count), 0.0);
    std::vector<int> run(static_cast<size_t>(count), 0);
    std::ostringstream wrong;
    for (int d = 0; d < length; ++d) {
        const double centre = d + 0.5;
        const int under = std::min(count - 1, static_cast<int>(centre / scale));
        const double u = centre / scale - 0.5;
        const int j = std::clamp(static_cast<int>(std::floor(u)), 0, count - 2);
        double edge = std::fmod(centre, scale);
        edge = std::min(edge, scale - edge);  // to the nearest source pixel's edge
        const uint32_t p = shown(d);
        if (edge >= 1 || (edges == Edges::Whole) || source(j) == source(j + 1)) {
            if (p != source(under)) {
                wrong << "device pixel " << d << " is " << std::hex << p << " where source pixel " << std::dec << under
                      << " is " << std::hex << source(under) << std::dec;
                return wrong.str();
            }
            width[under] += 1;
            run[under] += 1;
            continue;
        }
        std::optional<double> t = blend_weight(p, source(j), source(j + 1));
        if (!t) {
            wrong << "device pixel " << d << " (" << std::hex << p << ") is no blend of source pixels " << std::dec << j
                  << " and " << j + 1 << " (" << std::hex << source(j) << ", " << source(j + 1) << ")" << std::dec;
            return wrong.str();
        }
        width[j] += 1 - *t;
        width[j + 1] += *t;
        run[*t < 0.5 ? j : j + 1] += 1;
    }
    // Each run of source pixels of one colour drawn as wide as the scale
    // makes it, and the pixels that stand alone in runs within one device
    // pixel of each other's.
    int shortest = length;
    int longest = 0;
    for (int i = 0, k = 0; i < count; i = k) {
        double drawn = 0;
        int devices = 0;
        for (k = i; k < count && source(k) == source(i); ++k) {
            drawn += width[k];
            devices += run[k];
        }
        if (std::abs(drawn - (k - i) * scale) > kWidthTolerance) {
            wrong << "source pixels " << i << " to " << k - 1 << " are drawn " << drawn
                  << " device pixels wide at a scale of " << scale;
            return wrong.str();
        }
        if (k - i > 1) continue;
        shortest = std::min(shortest, devices);
        longest = std::max(longest, devices);
    }
    if (longest > shortest + 1) {
        wrong << "single pixels drawn in runs of " << shortest << " to " << longest << " device pixels";
        return wrong.str();
    }
    return "";
}

// Whether source line `i` (a column when `columns`) equals both of its
// neighbours, so that no blend across it can show.
bool like_neighbours(const Image& source, int i, bool columns) {
    int count = columns ? source.width : source.height;
    int across = columns ? source.height : source.width;
    for (int n : {i - 1, i + 1}) {
        if (n < 0 || n >= count) continue;
        for (int k = 0; k < across; ++k)
            if ((columns ? source.at(i, k) != source.at(n, k) : source.at(k, i) != source.at(k, n))) return false;
    }
    return true;
}

}  // namespace

std::string uneven_pixels(const Image& shot, const Image& source, const ScreenPlace& p, Edges edges) {
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
            if (!inside && shot.at(x, y) != 0)
                return "not black outside the picture at " + std::to_string(x) + "," + std::to_string(y);
        }
    const double across = double(p.width) / source.width;
    const double down = double(p.height) / source.height;
    // The rows: the device row through each source row's centre, where a
    // blend across rows could show only at less than two device pixels to a row.
    for (int y = 0; y < source.height; ++y) {
        if (down < 2 && !like_neighbours(source, y, false)) continue;
        int dy = p.y + static_cast<int>((y + 0.5) * down);
        std::string wrong = uneven_line([&](int d) { return shot.at(p.x + d, dy); }, p.width,
                                        [&](int i) { return source.at(i, y); }, source.width, edges);
        if (!wrong.empty()) return "source row " + std::to_string(y) + ": " + wrong;
    }
    for (int x = 0; x < source.width; ++x) {
        if (across < 2 && !like_neighbours(source, x, true)) continue;
        int dx = p.x + static_cast<int>((x + 0.5) * across);
        std::string wrong = uneven_line([&](int d) { return shot.at(dx, p.y + d); }, p.height,
                                        [&](int i) { return source.at(x, i); }, source.height, edges);
        if (!wrong.empty()) return "source column " + std::to_string(x) + ": " + wrong;
    }
    return "";
}

}  // namespace vm::test
