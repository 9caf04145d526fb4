/*
 * Turns the rendered frame into window pixels, redrawing only the part that differs from the frame
 * shown before. show() decides between a whole redraw and a partial one: changed_box() finds the
 * source rectangle that differs, and scale() maps it through the column and row samples of plan_
 * onto the surface. The plan is rebuilt only on a whole redraw, so partial ones rely on the
 * surface and the frame keeping the size it was made for. After drawing, next_ and shown_ change
 * places, which makes the frame just drawn the reference for the next comparison.
 */
#include "platform/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vm {
namespace {

bool is_xrgb(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0x00FF00 && f.Bmask == 0x0000FF;
}

// `a` with `weight` of `b` blended in, channel by channel: exactly `a` at weight 0.
uint32_t blend(uint32_t a, uint32_t b, int weight) {
    if (weight == 0 || a == b) return a;
    // The weights add up to kFullWeight, and the shift by 8 takes the sum back to one byte per
    // channel.
    const uint32_t w = static_cast<uint32_t>(weight);
    const uint32_t v = kFullWeight - w;
    // Red and blue go through one multiplication, because the empty green byte between them takes
    // up blue's product. Blending 0x0000FF into black at weight 64 gives 255 * 64 = 16320, and
    // 16320 >> 8 = 63.
    uint32_t red_blue = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    uint32_t green = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return red_blue | green;
}

uint32_t sample(const uint32_t* row, const Sample& column) {
    // The right neighbour is read only when it has weight, so a sample on the last column doesn't
    // reach past the row.
    return blend(row[column.source], column.next_weight ? row[column.source + 1] : 0, column.next_weight);
}

// The device pixels [first, end) of an axis that show any of source pixels first_source..last_source.
std::pair<int, int> device_span(const std::vector<Sample>& samples, int first_source, int last_source) {
    // The binary search needs samples in ascending source order. A sample with source 4 and some
    // next_weight also shows source 5, so it belongs to the span when only 5 changed.
    auto begin = std::partition_point(samples.begin(), samples.end(), [&](const Sample& s) {
        return s.source + (s.next_weight > 0 ? 1 : 0) < first_source;
    });
    auto end = std::partition_point(begin, samples.end(), [&](const Sample& s) { return s.source <= last_source; });
    return {static_cast<int>(begin - samples.begin()), static_cast<int>(end - samples.begin())};
}

}  // namespace

bool WindowPicture::changed_box(int& x1, int& y1, int& x2, int& y2) const {
    x1 = next_.width;
    x2 = -1;
    y1 = -1;
    for (int y = 0; y < next_.height; ++y) {
        const uint32_t* a = &next_.rgb[static_cast<size_t>(y) * next_.width];
        // Both frames are indexed with next_'s width, so show() comes here only when the widths
        // agree.
        const uint32_t* b = &shown_.rgb[static_cast<size_t>(y) * next_.width];
        if (std::equal(a, a + next_.width, b)) continue;
        if (y1 < 0) y1 = y;
        y2 = y;
        // The two scans need no bounds check: equal rows were skipped above, so each scan meets a
        // differing pixel.
        int left = 0;
        while (a[left] == b[left]) ++left;
        int right = next_.width - 1;
        while (a[right] == b[right]) --right;
        x1 = std::min(x1, left);
        x2 = std::max(x2, right);
    }
    return y1 >= 0;
}

SDL_Rect WindowPicture::scale(SDL_Surface* surface, int x1, int y1, int x2, int y2) const {
    const Rectangle& r = plan_.placed;
    const auto [dx1, dx2] = device_span(plan_.columns, x1, x2);
    const auto [dy1, dy2] = device_span(plan_.rows, y1, y2);
    const bool direct = is_xrgb(*surface->format);
    const int bytes = surface->format->BytesPerPixel;
    const uint32_t alpha = surface->format->Amask;
    std::vector<uint32_t> line(static_cast<size_t>(std::max(0, dx2 - dx1)));
    for (int dy = dy1; dy < dy2; ++dy) {
        auto* out = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(r.y + dy) * surface->pitch +
                    static_cast<size_t>(r.x + dx1) * bytes;
        const Sample& row = plan_.rows[dy];
        // Rows that show the same source rows alike are copies of the one above.
        if (dy > dy1 && row == plan_.rows[dy - 1]) {
            // The loop has just written the row above, which is why the first row of the span is
            // excluded: what stands above that one was not drawn in this call.
            std::memcpy(out, out - surface->pitch, line.size() * bytes);
            continue;
        }
        const uint32_t* top = &next_.rgb[static_cast<size_t>(row.source) * next_.width];
        // Without weight the lower row is the upper one again, so the last source row never reads
        // beyond the frame.
        const uint32_t* below = row.next_weight ? top + next_.width : top;
        for (int dx = dx1; dx < dx2; ++dx) {
            const Sample& column = plan_.columns[dx];
            // Blends along the row first, then between the two rows.
            line[dx - dx1] = blend(sample(top, column), sample(below, column), row.next_weight);
        }
        if (direct) {
            auto* pixels = reinterpret_cast<uint32_t*>(out);
            // Sets the alpha bits where the format has them, leaving the pixel opaque; a mask of 0
            // changes nothing.
            for (size_t i = 0; i < line.size(); ++i) pixels[i] = line[i] | alpha;
            continue;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            uint32_t rgb = line[i];
            uint32_t pixel = SDL_MapRGB(surface->format, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                        static_cast<uint8_t>(rgb));
            std::memcpy(out + i * bytes, &pixel, static_cast<size_t>(bytes));
        }
    }
    return SDL_Rect{r.x + dx1, r.y + dy1, dx2 - dx1, dy2 - dy1};
}

void WindowPicture::show(SDL_Window* window, bool whole) {
    // Asked for on each call, since SDL invalidates the old surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    // The stored surface size starts at 0 x 0, so the first picture is drawn whole and plan_ is
    // filled before a partial redraw uses it.
    whole = whole || surface->w != surface_width_ || surface->h != surface_height_ || next_.width != shown_.width;
    int x1 = 0;
    int y1 = 0;
    int x2 = next_.width - 1;
    int y2 = next_.height - 1;
    if (!whole && !changed_box(x1, y1, x2, y2)) return;
    if (whole) {
        plan_ = pixel_scaling(scaling_, surface->w, surface->h, next_.width, next_.height);
        surface_width_ = surface->w;
        surface_height_ = surface->h;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Blackens the border too, where an earlier and differently placed picture may still stand.
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect changed = scale(surface, x1, y1, x2, y2);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole)
        SDL_UpdateWindowSurface(window);
    else
        SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    // Swapping avoids a copy, but next() then hands out the older frame with its old pixels, not a
    // blank one.
    std::swap(next_, shown_);
}

}  // namespace vm
