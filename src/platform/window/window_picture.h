#pragma once
// The window's own pixels: the frame scaled sharply into the 4:3 rectangle
// of the window's surface, black around it. Only what changed since the
// frame shown before is scaled and sent to the display server, so that a
// pointer arrow moved costs a few hundred pixels rather than the window.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/frame_renderer.h"
#include "platform/window/letterbox.h"
#include "platform/window/picture_point.h"

namespace vm {

class WindowPicture {
public:
    // The frame to render the next picture into.
    Frame& next() { return next_; }
    // Shows the next frame; `whole`: the window's contents were lost.
    void show(SDL_Window* window, bool whole);
    // The picture's pixel under the window's pixel (x, y), as last shown.
    std::optional<PicturePoint> point_at(int x, int y) const { return picture_point(placed_, shown_.width, shown_.height, x, y); }

private:
    // The columns and rows of the source that changed, inclusive; false when none did.
    bool changed_box(int& x1, int& y1, int& x2, int& y2) const;
    void scale(SDL_Surface* surface, int x1, int y1, int x2, int y2) const;
    // Nearest neighbours: window column or row `d` of `length` shows the source
    // column or row of `count` under its centre.
    static int source(int d, int count, int length) { return (2 * d + 1) * count / (2 * length); }
    // The first window column or row, from `offset`, that shows source column or row `i` or one after it.
    static int start(int i, int count, int offset, int length) {
        int twice = 2 * i * length - count;
        return offset + (twice <= 0 ? 0 : (twice + 2 * count - 1) / (2 * count));
    }

    Frame next_;
    Frame shown_;
    Rectangle placed_;
    int surface_width_ = 0;
    int surface_height_ = 0;
    std::vector<int> source_column_;  // for each column of the placed rectangle
};

}  // namespace vm
