#include "platform/window/full_screen_keeper.h"

#include <SDL2/SDL_syswm.h>

#include <string>

namespace vm {

struct FullScreenKeeper::X11 {
    ::Display* display;
    ::Window window;
    ::Window root;
    Atom manager;       // WM_Sn, the selection a running window manager holds
    Atom wm_check;      // _NET_SUPPORTING_WM_CHECK, set on the root when one starts
    Atom state;         // _NET_WM_STATE
    Atom fullscreen;    // _NET_WM_STATE_FULLSCREEN
    int screen_width;
    int screen_height;
    // The window covered the screen by itself: a window manager that took
    // it then knows no other size for it to go back to.
    bool covered_screen = false;
    long root_events = 0;         // what SDL listens to on the root
    bool watching_root = false;   // for a window manager's mark, while there is none

    // The root's properties tell when a window manager starts; watched only
    // while there is none, for a desktop's root changes its properties often.
    void watch_root(bool watch) {
        if (watch == watching_root) return;
        XSelectInput(display, root, watch ? root_events | PropertyChangeMask : root_events);
        watching_root = watch;
    }

    bool managed() const { return XGetSelectionOwner(display, manager) != None; }

    // Asks the window manager, as SDL does (the state's "add" changes nothing when it is so).
    void ask_manager() const {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
        e.xclient.data.l[1] = static_cast<long>(fullscreen);
        XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    }

    // Without a window manager the window places itself, and keeps its state
    // for one that comes.
    void place(bool full_screen, int width, int height) {
        covered_screen = full_screen;
        if (full_screen) {
            XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&fullscreen), 1);
            XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(screen_width),
                              static_cast<unsigned>(screen_height));
            XRaiseWindow(display, window);
        } else {
            XDeleteProperty(display, window, state);
            XMoveResizeWindow(display, window, (screen_width - width) / 2, (screen_height - height) / 2,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
        }
    }
};

FullScreenKeeper::FullScreenKeeper(SDL_Window* window, int windowed_width, int windowed_height)
    : windowed_width_(windowed_width), windowed_height_(windowed_height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    int screen = DefaultScreen(display);
    ::Window root = RootWindow(display, screen);
    std::string manager = "WM_S" + std::to_string(screen);
    x11_ = new X11{display,
                   info.info.x11.window,
                   root,
                   XInternAtom(display, manager.c_str(), False),
                   XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                   XInternAtom(display, "_NET_WM_STATE", False),
                   XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False),
                   DisplayWidth(display, screen),
                   DisplayHeight(display, screen)};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    x11_->root_events = attributes.your_event_mask;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

FullScreenKeeper::~FullScreenKeeper() { delete x11_; }

void FullScreenKeeper::want(bool full_screen) {
    full_screen_ = full_screen;
    apply();
}

void FullScreenKeeper::handle(const SDL_SysWMmsg& message) {
    if (!x11_ || message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& e = message.msg.x11.event;
    bool taken = e.type == ReparentNotify && e.xreparent.window == x11_->window;
    bool manager_started =
        e.type == PropertyNotify && e.xproperty.window == x11_->root && e.xproperty.atom == x11_->wm_check;
    if (taken || manager_started) apply();
}

void FullScreenKeeper::apply() {
    if (!x11_) return;
    bool managed = x11_->managed();
    x11_->watch_root(!managed);
    if (managed) {
        if (full_screen_) {
            x11_->ask_manager();
        } else if (x11_->covered_screen) {
            XResizeWindow(x11_->display, x11_->window, static_cast<unsigned>(windowed_width_),
                          static_cast<unsigned>(windowed_height_));
            x11_->covered_screen = false;
        }
    } else {
        x11_->place(full_screen_, windowed_width_, windowed_height_);
    }
    XFlush(x11_->display);
}

}  // namespace vm
