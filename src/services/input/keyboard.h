#pragma once
// The keyboard as the lessons see it, and the mouse where it steers what
// the cursor keys steer.
#include <optional>
#include <string>
#include <string_view>

#include "services/frontend.h"

namespace vm {

// The keys the lessons read besides letters and digits: the space bar, and
// the scan-code characters of the cursor keys as poll gives them after
// character 0.
inline constexpr std::string_view kSpaceBar = " ";
namespace scan_code {
inline constexpr char kCursorUp = 'H';
inline constexpr char kCursorDown = 'P';
inline constexpr char kCursorLeft = 'K';
inline constexpr char kCursorRight = 'M';
}  // namespace scan_code

// A key as Keyboard::poll gives it, or a mouse event (then `key` is "").
struct KeyOrMouse {
    std::string key;
    std::optional<PointerEvent> mouse;
};

class Keyboard {
public:
    explicit Keyboard(Frontend& frontend) : frontend_(frontend) {}

    // "" when no key waits, one character for an ordinary key, or character
    // 0 followed by the scan-code character for an extended key.
    std::string poll();
    // The same poll that also hands over the mouse's moves, presses and
    // releases, in their place among the keys. Every other read of the
    // keyboard passes over what the mouse did.
    KeyOrMouse poll_with_mouse();
    // Blocks for one key; an extended key gives character 0 and its scan code
    // is swallowed.
    char wait_key();
    // Polls until a poll returns exactly one space; every other key is discarded.
    void space_bar_wait();
    // Polls until a poll returns exactly one space (true) or one Escape
    // (false); every other key is discarded.
    bool space_bar_or_escape_wait();

    // While it lives, the front end knows what the keys waited for are to
    // give; then what they gave before.
    class Asking {
    public:
        Asking(Keyboard& keyboard, vm::Asking what);
        ~Asking();
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;

    private:
        Keyboard& keyboard_;
        vm::Asking before_;
    };

private:
    Frontend& frontend_;
    vm::Asking asking_ = vm::Asking::Keys;
};

}  // namespace vm
