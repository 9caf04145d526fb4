#pragma once
// The narrow interface between the program and whatever shows it: a window,
// or the headless runner. The program is one sequential flow of busy loops;
// the front end is where waiting is made cheap.
#include <cstdint>
#include <optional>

namespace vm {

// One key press: an ordinary key's character, or character 0 and the PC scan
// code of an extended key (cursor keys, function keys ...).
struct KeyPress {
    uint8_t character = 0;
    uint8_t scan = 0;
    bool extended() const { return character == 0; }
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // Whether the display can show the graphics modes at all.
    virtual bool graphics_capable() const = 0;
    // Returns at once (or after a moment's wait on the event queue) with the
    // next key, if any.
    virtual std::optional<KeyPress> poll_key() = 0;
    virtual KeyPress wait_key() = 0;
    // The local time of day in microseconds, wrapping at midnight.
    virtual uint64_t microseconds_since_midnight() = 0;
    // A pause that counts empty loop steps; its length is the front end's.
    virtual void counted_pause(long steps) = 0;
    // Shows the display now; a pace above zero has successive paced frames
    // follow each other at that pace, so that an animation can be followed
    // (a front end need not show frames faster than its screen can).
    virtual void present(double pace_seconds = 0) = 0;
    virtual void beep() = 0;
};

}  // namespace vm
