/*
 * Lets a program that polls the keyboard and clock run without keeping the processor busy. Input
 * is queued as it comes and handed out by next_input; each call ends by noting, through end_call,
 * the display's generation and whether it found nothing, and from this the next one decides
 * whether to sleep. A changed display is shown before such a sleep, or after a frame interval if
 * the program stays busy. A request to end surfaces as ProgramEnd from receive.
 */
#include "platform/live_frontend.h"

#include <algorithm>
#include <ctime>

#include "platform/loop_step.h"
#include "services/input/clock.h"
#include "services/control.h"
#include "services/screen/cp437.h"

namespace vm {
namespace {

constexpr size_t kTypeAhead = 15;   // the PC keyboard buffer
constexpr size_t kMouseAhead = 64;  // mouse events waiting, besides the keys
constexpr uint64_t kDayMicroseconds = 86400000000ull;

uint64_t microseconds_of(LiveFrontend::Clock::time_point t) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count());
}

}  // namespace

uint64_t local_microseconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    uint64_t seconds = (static_cast<uint64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec;
    // The remainder matters in a leap second: 23:59:60 makes 86400 seconds, which becomes 0.
    return (seconds * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000) % kDayMicroseconds;
}

LiveFrontend::~LiveFrontend() {
    if (recording_) recording_->ended(microseconds_of(now()));
}

void LiveFrontend::push_key(KeyPress key) {
    // A full buffer drops the new key, not the oldest; keys_waiting_ must match the keys in
    // arrivals_, since the mouse limit is worked out from it.
    if (keys_waiting_ >= kTypeAhead) return;
    arrivals_.push_back({key, {}, now()});
    ++keys_waiting_;
}

void LiveFrontend::push_pointer(PointerEvent event) {
    using Kind = PointerEvent::Kind;
    // Moves in a row merge into the latest place, but only at the queue's end, so that none
    // overtakes a press or key.
    if (event.kind == Kind::Move && !arrivals_.empty() && !arrivals_.back().key &&
        arrivals_.back().pointer.kind == Kind::Move) {
        arrivals_.back().pointer = event;
        return;
    }
    if (arrivals_.size() - keys_waiting_ >= kMouseAhead) return;
    arrivals_.push_back({std::nullopt, event, now()});
}

void LiveFrontend::push_text(std::string_view utf8) {
    for (char c : utf8_to_cp437(utf8)) push_key(KeyPress{static_cast<uint8_t>(c), 0});
}

void LiveFrontend::receive(Clock::time_point deadline) {
    // A deadline of now only looks for input, which must not count as a wake-up.
    bool sleeps = deadline > now();
    wait_for_input(deadline);
    if (sleeps && stats_) stats_->woke(now());
    if (ending_) throw ProgramEnd{0};
}

void LiveFrontend::wait_idle(Clock::time_point deadline) {
    if (display_.generation() != shown_generation_ || stale()) show_now();
    receive(deadline);
}

void LiveFrontend::show_if_overdue() {
    if (display_.generation() == shown_generation_) return;
    auto at = now();
    // The first sight of a change starts the interval, so drawing done in a burst can go out as
    // one frame.
    if (!unshown_since_) unshown_since_ = at;
    if (at - *unshown_since_ >= frame_interval_) show_now();
}

void LiveFrontend::show_now() {
    show();
    shown_generation_ = display_.generation();
    last_shown_ = now();
    unshown_since_.reset();
    if (stats_) stats_->frame_presented(last_shown_, *shown_generation_);
    if (recording_) {
        render_frame(display_, blink_shown(), recorded_);
        recording_->shown(recorded_, microseconds_of(last_shown_));
    }
}

void LiveFrontend::end_call(bool found_nothing, bool clock_read) {
    generation_after_call_ = display_.generation();
    found_nothing_ = found_nothing;
    clock_read_ = clock_read;
}

Input LiveFrontend::next_input(bool mouse) {
    while (!arrivals_.empty()) {
        Arrival arrival = arrivals_.front();
        arrivals_.pop_front();
        if (!arrival.key) {
            if (mouse) return {std::nullopt, arrival.pointer};
            continue;
        }
        --keys_waiting_;
        if (stats_) stats_->key_taken(*arrival.key, arrival.at, now(), display_.generation());
        return {arrival.key, std::nullopt};
    }
    return {};
}

LiveFrontend::Clock::time_point LiveFrontend::next_step_deadline(uint64_t time) const {
    // The time of day starts again at 0 at midnight, so the step ends there at the latest: from
    // 86399999000 the wait is at most 1000 microseconds.
    uint64_t next_step = std::min(microseconds_at_tick(ticks_at(time) + 1), kDayMicroseconds);
    return std::min(now() + std::chrono::microseconds(next_step - time), stale_at());
}

Input LiveFrontend::poll(bool mouse) {
    // One empty poll returns at once; only when the call before found nothing either may this one
    // sleep.
    bool waiting = unchanged() && found_nothing_;
    receive(now());
    // Only a key ends the wait of a call that does not take mouse events.
    bool nothing = mouse ? arrivals_.empty() : keys_waiting_ == 0;
    if (nothing && waiting)
        wait_idle(clock_read_since_poll_ ? next_step_deadline(time_of_day()) : stale_at());
    else
        show_if_overdue();
    clock_read_since_poll_ = false;
    Input input = next_input(mouse);
    end_call(!input.key && !input.pointer, false);
    return input;
}

std::optional<KeyPress> LiveFrontend::poll_key() { return poll(false).key; }

Input LiveFrontend::poll_input() { return poll(true); }

KeyPress LiveFrontend::wait_key() {
    receive(now());
    while (keys_waiting_ == 0) wait_idle(stale_at());
    KeyPress key = *next_key();
    end_call(false, false);
    return key;
}

uint64_t LiveFrontend::microseconds_since_midnight() {
    // clock_read_ says that the call just before read the clock too; in a loop that alternates
    // with poll, the poll sleeps instead.
    bool waiting = unchanged() && clock_read_;
    uint64_t time = time_of_day();
    receive(now());
    clock_read_since_poll_ = true;
    if (waiting && ticks_at(time) == last_clock_tick_) {
        wait_idle(next_step_deadline(time));
        time = time_of_day();
    } else {
        show_if_overdue();
    }
    bool same_step = ticks_at(time) == last_clock_tick_;
    if (!same_step && stats_) stats_->clock_step(now());
    last_clock_tick_ = ticks_at(time);
    end_call(same_step, true);
    return time;
}

void LiveFrontend::counted_pause(long steps) {
    auto deadline = now() + std::chrono::microseconds(steps * static_cast<long>(kLoopStepMicroseconds));
    // Runs at least once, so even a pause of 0 steps shows a changed display; input may end a wait
    // early, hence the loop.
    do wait_idle(std::min(deadline, stale_at()));
    while (now() < deadline);
    end_call(false, false);
}

// A paced frame waits for its time; it is shown when a frame interval has
// passed since the last one shown (the screen shows no more anyway), or
// else by the next wait.
void LiveFrontend::present(double pace_seconds) {
    auto at = now();
    if (pace_seconds > 0) {
        // A frame late by more than a frame interval starts the pace anew.
        if (next_paced_ < at - frame_interval_) next_paced_ = at;
        while (at < next_paced_) {
            receive(next_paced_);
            at = now();
        }
        // Added to the due time, not to now, so small delays do not add up: at a pace of 0.05 s, a
        // frame due at 100 ms but reached at 104 leaves the next due at 150.
        next_paced_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace_seconds));
    }
    if (pace_seconds <= 0 || at - last_shown_ >= frame_interval_) show_now();
    end_call(false, false);
}

}  // namespace vm
