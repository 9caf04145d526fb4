#pragma once
// Full-screen with or without a window manager. SDL asks the window manager
// for full-screen; with none running (a kiosk PC, a desktop whose window
// manager starts late) nobody answers, and the window keeps its first size.
// Then the window covers the screen by itself, and says in its state that
// it is full-screen, so that a window manager that comes later keeps it so;
// when one comes (it takes the window into its frame), the window asks it
// again. Only on X11; elsewhere it does nothing.
#include <SDL2/SDL.h>

namespace vm {

class FullScreenKeeper {
public:
    // `windowed`: the size the window takes when it is not full-screen.
    FullScreenKeeper(SDL_Window* window, int windowed_width, int windowed_height);
    ~FullScreenKeeper();
    FullScreenKeeper(const FullScreenKeeper&) = delete;
    FullScreenKeeper& operator=(const FullScreenKeeper&) = delete;

    // SDL was just asked for full-screen (true) or a window (false).
    void want(bool full_screen);
    // A display server's event (SDL_SYSWMEVENT): a window manager that came.
    void handle(const SDL_SysWMmsg& message);

private:
    struct X11;
    void apply();

    X11* x11_ = nullptr;  // nothing but on X11
    bool full_screen_ = true;
    int windowed_width_;
    int windowed_height_;
};

}  // namespace vm
