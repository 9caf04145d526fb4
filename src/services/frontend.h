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

// What the mouse did, in the picture's own pixels: x 0–639 (0–319 in the
// 320 × 200 mode), y 0–199, whatever the window's size. Only the left button
// counts. A move outside the picture gives the nearest pixel on its edge; a
// press outside it is not reported, a release always is.
struct PointerEvent {
    enum class Kind : uint8_t { Move, Press, Release };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    bool operator==(const PointerEvent&) const = default;
};

// A key, or a mouse event, or neither when nothing came.
struct Input {
    std::optional<KeyPress> key;
    std::optional<PointerEvent> pointer;
};

// What the keys the program waits for are to give, for a front end that
// offers other ways to give them (taps on a touch screen, a keypad of its
// own): any key of the screen's, the space bar, a name, a number, the
// teacher's code.
enum class Asking : uint8_t { Keys, SpaceBar, Name, Number, Code };

class Frontend {
public:
    virtual ~Frontend() = default;

    // Whether the display can show the graphics modes at all.
    virtual bool graphics_capable() const = 0;
    // Returns at once (or after a moment's wait on the event queue) with the
    // next key, if any.
    virtual std::optional<KeyPress> poll_key() = 0;
    virtual KeyPress wait_key() = 0;
    // The keys and the mouse events in the one order they came: poll_input
    // hands over whichever comes next, and waits as poll_key does. poll_key and
    // wait_key pass over the mouse events that came before the key they hand
    // over, so only the waits that follow the mouse see it. A front end
    // without a mouse keeps this default.
    virtual Input poll_input() { return {poll_key(), std::nullopt}; }
    // The local time of day in microseconds, wrapping at midnight.
    virtual uint64_t microseconds_since_midnight() = 0;
    // A pause that counts empty loop steps; its length is the front end's.
    virtual void counted_pause(long steps) = 0;
    // Shows the display now; a pace above zero has successive paced frames
    // follow each other at that pace, so that an animation can be followed
    // (a front end need not show frames faster than its screen can).
    virtual void present(double pace_seconds = 0) = 0;
    virtual void beep() = 0;
    // What the keys waited for from now on are to give (Keyboard::Asking).
    virtual void asking(Asking) {}
};

}  // namespace vm
