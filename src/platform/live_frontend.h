#pragma once
// What the window and the terminal front ends share: real time, a PC-sized
// type-ahead buffer, and the waiting that makes the program's busy loops
// cheap. A poll that finds no key, and a clock read that finds the same
// clock step as the one before, wait a moment for input; the display is
// shown again whenever it changed, at most once per frame interval.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "services/display.h"
#include "services/frontend.h"

namespace vm {

// The local time of day in microseconds.
uint64_t local_microseconds_since_midnight();

class LiveFrontend : public Frontend {
public:
    using Clock = std::chrono::steady_clock;

    explicit LiveFrontend(const Display& display) : display_(display) {}

    std::optional<KeyPress> poll_key() override;
    KeyPress wait_key() override;
    uint64_t microseconds_since_midnight() override;
    void counted_pause(long steps) override;
    void present(double pace_seconds) override;

protected:
    // Waits until `deadline` at the most for input, and hands over whatever
    // came (push_key, end_program); returns at once when the deadline has passed.
    virtual void wait_for_input(Clock::time_point deadline) = 0;
    // Shows the display as it is now.
    virtual void show() = 0;
    // Whether the picture shown is out of date although the display did not
    // change (blinking, a window uncovered or resized).
    virtual bool stale() { return false; }

    void push_key(KeyPress key);
    // Ordinary keys typed as UTF-8 text (characters outside code page 437 are lost).
    void push_text(std::string_view utf8);
    // The user closed the program: it ends at the next call from it.
    void end_program() { ending_ = true; }
    void set_frame_interval(Clock::duration interval) { frame_interval_ = interval; }

    const Display& display_;

private:
    // Input until the deadline; take_input shows the display too, if it is due.
    void receive(Clock::time_point deadline);
    void take_input(Clock::time_point deadline);
    void refresh();
    Clock::time_point idle_deadline() const;
    void show_now();
    std::optional<KeyPress> next_key();

    std::deque<KeyPress> keys_;
    bool ending_ = false;
    std::optional<uint64_t> shown_generation_;
    Clock::time_point last_shown_{};
    Clock::time_point last_paced_{};
    Clock::time_point last_activity_{};  // the last key taken or change of the display
    Clock::duration frame_interval_ = std::chrono::microseconds(16667);
    std::optional<uint64_t> last_clock_tick_;
};

}  // namespace vm
