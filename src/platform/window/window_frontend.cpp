#include "platform/window/window_frontend.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/blink.h"
#include "platform/window/key_map.h"
#include "platform/window/letterbox.h"

namespace vm {
namespace {

// The window events after which the window's contents must be drawn anew:
// uncovered, shown again or of another size. Focus, the pointer coming or
// going and a move leave the picture as it is.
bool loses_picture(uint8_t window_event) {
    switch (window_event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
    }
}

// SDL falls back on drivers that show nothing when there is no display;
// they count only when asked for by name.
bool shows_anything(const std::string& driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return (driver != "offscreen" && driver != "dummy") || (asked && driver == asked);
}

// Wayland's client library, asked for a display with no runtime folder to
// find it in, prints an error line of its own before it fails. Without one
// (and no display named by its full path) SDL is left every driver but
// Wayland, in its own order; SDL_VIDEODRIVER, when set, still decides.
void leave_out_unreachable_wayland() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((runtime && runtime[0] == '/') || (wayland && wayland[0] == '/')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string driver = SDL_GetVideoDriver(i);
        if (driver != "wayland") drivers += (drivers.empty() ? "" : ",") + driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

[[noreturn]] void unavailable() {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable(reason);
}

}  // namespace

WindowFrontend::WindowFrontend(const Display& display, Scaling scaling) : LiveFrontend(display), picture_(scaling) {
    // The window's surface in plain memory, scaled by WindowPicture: no GL
    // driver (a hundred megabytes and a dozen threads) for a picture of which
    // a key changes a few hundred pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    leave_out_unreachable_wayland();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) unavailable();
    if (!shows_anything(SDL_GetCurrentVideoDriver())) {
        SDL_SetError("no display");
        unavailable();
    }
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = SDL_DisplayMode{0, 800, 600, 0, nullptr};
    // The size the window takes when Alt+Enter leaves full-screen.
    Rectangle windowed = letterbox(desktop.w * 4 / 5, desktop.h * 4 / 5);
    window_ = SDL_CreateWindow("velmorante", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width,
                               windowed.height,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   SDL_WINDOW_HIDDEN);
    if (!window_) unavailable();
    SDL_ShowWindow(window_);
    full_screen_.emplace(window_, windowed.width, windowed.height);
    full_screen_->want(true);
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    if (desktop.refresh_rate > 0) set_frame_interval(std::chrono::microseconds(1000000 / desktop.refresh_rate));
}

// The video subsystem is left to end with the process. SDL wakes its own
// wait for events with an event sent to the window over a second X
// connection; when the program ends at once after a close or a key, the
// window can be gone before the server delivers that event, and the error
// the server then reports is read when SDL_QuitSubSystem closes that
// connection, where Xlib's default handler ends the program with status 1.
WindowFrontend::~WindowFrontend() { SDL_DestroyWindow(window_); }

// Pumps the event queue once (waiting on it when there is time, without a
// limit when there is no deadline), then takes every event it holds: every
// pump costs a round trip to the display server.
void WindowFrontend::wait_for_input(Clock::time_point deadline) {
    SDL_Event event;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (deadline == Clock::time_point::max()) {
        if (SDL_WaitEvent(&event)) handle(event);
    } else if (left > 0) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(left, INT_MAX)))) handle(event);
    } else {
        SDL_PumpEvents();
    }
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

void WindowFrontend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        end_program();
        break;
    case SDL_WINDOWEVENT:
        // The window manager's close comes as the window's close; SDL adds
        // its quit to it only for a last window, and only unless told not to.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) end_program();
        uncovered_ = uncovered_ || loses_picture(event.window.event);
        break;
    case SDL_MOUSEMOTION:
        mouse(PointerEvent::Kind::Move, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                  event.button.x, event.button.y);
        break;
    case SDL_SYSWMEVENT:
        full_screen_->handle(*event.syswm.msg);
        break;
    case SDL_TEXTINPUT:
        if (!point_typed_) push_text(event.text.text);
        point_typed_ = false;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& sym = event.key.keysym;
        bool enter = sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER;
        // The text input that follows the key press is the layout's sign for it.
        point_typed_ = types_decimal_point(sym.scancode, sym.mod);
        if (point_typed_) {
            push_key(KeyPress{'.', 0});
        } else if (enter && (sym.mod & KMOD_ALT)) {
            if (!event.key.repeat) toggle_full_screen();
        } else if (auto key = key_for_key_press(sym.sym, sym.mod)) {
            push_key(*key);
        }
        break;
    }
    default:
        break;
    }
}

void WindowFrontend::mouse(PointerEvent::Kind kind, int x, int y) {
    std::optional<PicturePoint> at = point_at(x, y);
    if (!at || (kind == PointerEvent::Kind::Press && !at->inside)) return;
    push_pointer({kind, at->x, at->y});
}

std::optional<PicturePoint> WindowFrontend::point_at(int x, int y) {
    // SDL gives the window's points, which a high-resolution screen draws with more pixels.
    int points_wide = 0;
    int points_high = 0;
    int pixels_wide = 0;
    int pixels_high = 0;
    SDL_GetWindowSize(window_, &points_wide, &points_high);
    SDL_GetWindowSizeInPixels(window_, &pixels_wide, &pixels_high);
    if (points_wide > 0 && points_high > 0) {
        x = static_cast<int>(static_cast<long>(x) * pixels_wide / points_wide);
        y = static_cast<int>(static_cast<long>(y) * pixels_high / points_high);
    }
    std::optional<PicturePoint> at = picture_.point_at(x, y);
    SDL_ShowCursor(at && at->inside ? SDL_DISABLE : SDL_ENABLE);
    return at;
}

void WindowFrontend::toggle_full_screen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    full_screen_->want(!full);
    uncovered_ = true;
}

bool WindowFrontend::stale() {
    bool visible = blink_visible(Clock::now());
    if (visible != shown_blink_visible_ && !has_blinking_text(display_)) shown_blink_visible_ = visible;
    return uncovered_ || visible != shown_blink_visible_;
}

LiveFrontend::Clock::time_point WindowFrontend::stale_at() const {
    if (!has_blinking_text(display_)) return Clock::time_point::max();
    return next_blink_change(Clock::now());
}

void WindowFrontend::show() {
    bool whole = uncovered_;
    shown_blink_visible_ = blink_visible(Clock::now());
    render_frame(display_, shown_blink_visible_, picture_.next());
    picture_.show(window_, uncovered_);
    uncovered_ = false;
    // The picture may have moved under a mouse that did not.
    int x = 0;
    int y = 0;
    if (whole && SDL_GetMouseFocus() == window_) {
        SDL_GetMouseState(&x, &y);
        point_at(x, y);
    }
}

}  // namespace vm
