#pragma once
// The window's own pixels: the frame scaled into the window's surface as the
// scaling setting says (pixel_scaling.h), black around it. Only what changed
// since the frame shown before is scaled and sent to the display server, so
// that a pointer arrow moved costs a few hundred pixels rather than the window.
#include <SDL2/SDL.h>

#include "platform/frame_renderer.h"
#include "platform/window/picture_point.h"
#include "platform/window/pixel_scaling.h"

namespace vm {

class WindowPicture {
public:
    explicit WindowPicture(Scaling scaling = Scaling::Sharp) : scaling_(scaling) {}

    // The frame to render the next picture into.
    Frame& next() { return next_; }
    // Shows the next frame; `whole`: the window's contents were lost.
    void show(SDL_Window* window, bool whole);
    // The picture's pixel under the window's pixel (x, y), as last shown.
    std::optional<PicturePoint> point_at(int x, int y) const {
        return picture_point(plan_.placed, shown_.width, shown_.height, x, y);
    }
    // Where the picture stands in the window's surface.
    const Rectangle& placed() const { return plan_.placed; }

private:
    // The columns and rows of the source that changed, inclusive; false when none did.
    bool changed_box(int& x1, int& y1, int& x2, int& y2) const;
    // Scales source columns x1..x2 and rows y1..y2 (inclusive) and the blends at
    // their edges; returns the part of the surface it drew.
    SDL_Rect scale(SDL_Surface* surface, int x1, int y1, int x2, int y2) const;

    Scaling scaling_;
    Frame next_;
    Frame shown_;
    PixelScaling plan_;
    int surface_width_ = 0;
    int surface_height_ = 0;
};

}  // namespace vm
