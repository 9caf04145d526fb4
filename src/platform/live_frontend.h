#pragma once
// What the window and the terminal front ends share: real time, a PC-sized
// type-ahead buffer, and the waiting that makes the program's busy loops
// cheap.
//
// The program is found waiting when a call finds nothing new (no key, the
// same clock step as the read before) right after a call that found nothing
// either, with the display unchanged in between. Only then is the display
// shown, so that a frame the program draws and at once changes again (a
// chevron taken away and drawn a step further) never flickers on the
// screen, and only then does the call wait: for input, until the picture
// shown goes out of date by itself (blinking), and, in a loop that reads
// the clock, until the next clock step, the next moment at which such a
// loop could find something new. A loop of key polls alone, or a key wait,
// sleeps until input comes. A change the program keeps drawing over without
// waiting is shown after one frame interval.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/frame_renderer.h"
#include "platform/frontend_stats.h"
#include "platform/frame_recorder.h"
#include "services/screen/display.h"
#include "services/frontend.h"

namespace vm {

// The local time of day in microseconds.
uint64_t local_microseconds_since_midnight();

class LiveFrontend : public Frontend {
public:
    using Clock = std::chrono::steady_clock;

    explicit LiveFrontend(const Display& display) : display_(display) {}
    ~LiveFrontend() override;
    LiveFrontend(const LiveFrontend&) = delete;
    LiveFrontend& operator=(const LiveFrontend&) = delete;

    std::optional<KeyPress> poll_key() override;
    KeyPress wait_key() override;
    Input poll_input() override;
    uint64_t microseconds_since_midnight() override;
    void counted_pause(long steps) override;
    void present(double pace_seconds) override;

    // Writes every frame, clock step and key from now on to `stats`.
    void record_stats(std::unique_ptr<FrontendStats> stats) { stats_ = std::move(stats); }
    // Writes every frame shown from now on to `recording` (which outlives
    // this front end), in real time.
    void record_frames(FrameRecorder* recording) { recording_ = recording; }

protected:
    // The time every decision is taken by, and the time of day the program
    // reads: the real clocks, or a test's own, so that what the front end
    // decides can be checked however late a busy machine runs it.
    virtual Clock::time_point now() const { return Clock::now(); }
    virtual uint64_t time_of_day() const { return local_microseconds_since_midnight(); }

    // Waits until `deadline` at the most for input, and hands over whatever
    // came (push_key, end_program); returns at once when the deadline has
    // passed, and waits for input alone when it is Clock::time_point::max().
    virtual void wait_for_input(Clock::time_point deadline) = 0;
    // Shows the display as it is now.
    virtual void show() = 0;
    // Whether the picture shown is out of date although the display did not
    // change (blinking, a window uncovered or resized).
    virtual bool stale() { return false; }
    // When the picture shown goes out of date by itself next (blinking);
    // Clock::time_point::max() when it never does.
    virtual Clock::time_point stale_at() const { return Clock::time_point::max(); }
    // Whether the picture shown last has its blinking text visible.
    virtual bool blink_shown() const { return true; }

    void push_key(KeyPress key);
    // A mouse event, in its place among the keys; a move right after a move
    // replaces it, so that a mouse moved while the program is busy costs one event.
    void push_pointer(PointerEvent event);
    // Ordinary keys typed as UTF-8 text (characters outside code page 437 are lost).
    void push_text(std::string_view utf8);
    // The user closed the program: it ends at the next call from it.
    void end_program() { ending_ = true; }
    void set_frame_interval(Clock::duration interval) { frame_interval_ = interval; }
    // The keys typed ahead that the program has not taken yet.
    size_t keys_waiting() const { return keys_waiting_; }
    // The keys and mouse events that the program has not taken yet.
    size_t inputs_waiting() const { return arrivals_.size(); }

    const Display& display_;

private:
    struct Arrival {
        std::optional<KeyPress> key;  // or, without one, a mouse event
        PointerEvent pointer;
        Clock::time_point at;
    };

    // Input until the deadline (at once: only what has come).
    void receive(Clock::time_point deadline);
    // The program waits: the display is shown if it is out of date, then
    // input is awaited until `deadline` at the most.
    void wait_idle(Clock::time_point deadline);
    // A change the program has kept drawing over for a frame interval is shown.
    void show_if_overdue();
    void show_now();
    // Whether the display is as it was at the end of the call before.
    bool unchanged() const { return display_.generation() == generation_after_call_; }
    void end_call(bool found_nothing, bool clock_read);
    // The next key, or with `mouse` the next key or mouse event; mouse
    // events before a key are passed over without it.
    Input next_input(bool mouse);
    std::optional<KeyPress> next_key() { return next_input(false).key; }
    Input poll(bool mouse);
    // The next clock step after the time of day `now`, or a blink, whichever comes first.
    Clock::time_point next_step_deadline(uint64_t now) const;

    std::deque<Arrival> arrivals_;
    size_t keys_waiting_ = 0;  // the keys among the arrivals
    bool ending_ = false;
    std::optional<uint64_t> shown_generation_;
    Clock::time_point last_shown_{};
    std::optional<Clock::time_point> unshown_since_;
    Clock::time_point next_paced_{};
    Clock::duration frame_interval_ = std::chrono::microseconds(16667);
    std::optional<uint64_t> last_clock_tick_;
    // What the call before left: the display's generation, and what it found.
    uint64_t generation_after_call_ = ~uint64_t{0};
    bool found_nothing_ = false;
    bool clock_read_ = false;
    // Whether the program read the clock since its last key poll: only then
    // can its polling loop find anything new without input.
    bool clock_read_since_poll_ = false;
    std::unique_ptr<FrontendStats> stats_;
    FrameRecorder* recording_ = nullptr;
    Frame recorded_;
};

}  // namespace vm
