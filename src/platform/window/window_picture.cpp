#include "platform/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vm {
namespace {

bool is_xrgb(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0x00FF00 && f.Bmask == 0x0000FF;
}

}  // namespace

bool WindowPicture::changed_box(int& x1, int& y1, int& x2, int& y2) const {
    x1 = next_.width;
    x2 = -1;
    y1 = -1;
    for (int y = 0; y < next_.height; ++y) {
        const uint32_t* a = &next_.rgb[static_cast<size_t>(y) * next_.width];
        const uint32_t* b = &shown_.rgb[static_cast<size_t>(y) * next_.width];
        if (std::equal(a, a + next_.width, b)) continue;
        if (y1 < 0) y1 = y;
        y2 = y;
        int left = 0;
        while (a[left] == b[left]) ++left;
        int right = next_.width - 1;
        while (a[right] == b[right]) --right;
        x1 = std::min(x1, left);
        x2 = std::max(x2, right);
    }
    return y1 >= 0;
}

void WindowPicture::scale(SDL_Surface* surface, int x1, int y1, int x2, int y2) const {
    const Rectangle& r = placed_;
    const int dx1 = start(x1, next_.width, r.x, r.width);
    const int dx2 = start(x2 + 1, next_.width, r.x, r.width);
    const int dy1 = start(y1, next_.height, r.y, r.height);
    const int dy2 = start(y2 + 1, next_.height, r.y, r.height);
    const bool direct = is_xrgb(*surface->format);
    const uint32_t alpha = surface->format->Amask;
    for (int dy = dy1; dy < dy2; ++dy) {
        const uint32_t* row = &next_.rgb[static_cast<size_t>(source(dy - r.y, next_.height, r.height)) * next_.width];
        auto* out = reinterpret_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(dy) * surface->pitch;
        if (direct) {
            auto* pixels = reinterpret_cast<uint32_t*>(out);
            for (int dx = dx1; dx < dx2; ++dx) pixels[dx] = row[source_column_[dx - r.x]] | alpha;
            continue;
        }
        const int bytes = surface->format->BytesPerPixel;
        for (int dx = dx1; dx < dx2; ++dx) {
            uint32_t rgb = row[source_column_[dx - r.x]];
            uint32_t pixel = SDL_MapRGB(surface->format, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                        static_cast<uint8_t>(rgb));
            std::memcpy(out + static_cast<size_t>(dx) * bytes, &pixel, static_cast<size_t>(bytes));
        }
    }
}

void WindowPicture::show(SDL_Window* window, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    Rectangle placed = letterbox(surface->w, surface->h);
    whole = whole || surface->w != surface_width_ || surface->h != surface_height_ || placed != placed_ ||
            next_.width != shown_.width;
    int x1 = 0;
    int y1 = 0;
    int x2 = next_.width - 1;
    int y2 = next_.height - 1;
    if (!whole && !changed_box(x1, y1, x2, y2)) return;
    if (whole) {
        placed_ = placed;
        surface_width_ = surface->w;
        surface_height_ = surface->h;
        source_column_.resize(static_cast<size_t>(placed.width));
        for (int dx = 0; dx < placed.width; ++dx) source_column_[dx] = source(dx, next_.width, placed.width);
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    scale(surface, x1, y1, x2, y2);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else {
        const Rectangle& r = placed_;
        int left = start(x1, next_.width, r.x, r.width);
        int top = start(y1, next_.height, r.y, r.height);
        SDL_Rect changed{left, top, start(x2 + 1, next_.width, r.x, r.width) - left,
                         start(y2 + 1, next_.height, r.y, r.height) - top};
        SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    }
    std::swap(next_, shown_);
}

}  // namespace vm
