#pragma once
// The courseware's own window: the display scaled to the 4:3 shape of a CGA
// monitor as the scaling setting says, full-screen at the start (with or
// without a window manager), Alt+Enter toggling between full-screen and a
// window. Closing the window ends the program.
#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "platform/blink.h"
#include "platform/live_frontend.h"
#include "platform/window/beep_tone.h"
#include "platform/window/full_screen_keeper.h"
#include "platform/window/window_picture.h"

namespace vm {

// No window can be opened here (no display at all).
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WindowFrontend : public LiveFrontend {
public:
    WindowFrontend(const Display& display, Scaling scaling);
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    bool graphics_capable() const override { return true; }
    void beep() override { beep_.play(); }

protected:
    void wait_for_input(Clock::time_point deadline) override;
    void show() override;
    bool stale() override;
    Clock::time_point stale_at() const override;
    bool blink_shown() const override { return shown_blink_visible_; }

private:
    void handle(const SDL_Event& event);
    // A mouse event at the window's point (x, y), handed on in the picture's
    // pixels; the desktop's pointer is hidden over the picture, where the
    // lessons' own arrow is the pointer, and shown over the bars.
    void mouse(PointerEvent::Kind kind, int x, int y);
    // The picture's pixel under the window's point (x, y), with the desktop's
    // pointer hidden or shown to match.
    std::optional<PicturePoint> point_at(int x, int y);
    void toggle_full_screen();

    SDL_Window* window_ = nullptr;
    WindowPicture picture_;
    bool shown_blink_visible_ = true;
    bool uncovered_ = true;
    bool point_typed_ = false;  // by the keypad's decimal key, whose text input is left out
    BeepTone beep_;
    std::optional<FullScreenKeeper> full_screen_;
};

}  // namespace vm
