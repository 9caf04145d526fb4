#include "platform/live_frontend.h"

#include <ctime>

#include "platform/loop_step.h"
#include "services/clock.h"
#include "services/control.h"
#include "services/cp437.h"

namespace vm {
namespace {

// How long an empty poll or a repeated clock read waits for input: a
// millisecond while the program is busy, a few once nothing has happened
// for a while (the program only waits for the user then).
constexpr auto kBusyWait = std::chrono::milliseconds(1);
constexpr auto kQuietWait = std::chrono::milliseconds(5);
constexpr auto kQuietAfter = std::chrono::milliseconds(250);
constexpr auto kKeyWait = std::chrono::milliseconds(10);  // one round of waiting for a key
constexpr size_t kTypeAhead = 15;                         // the PC keyboard buffer
constexpr uint64_t kDayMicroseconds = 86400000000ull;

}  // namespace

uint64_t local_microseconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    uint64_t seconds = (static_cast<uint64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec;
    return (seconds * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000) % kDayMicroseconds;
}

void LiveFrontend::push_key(KeyPress key) {
    if (keys_.size() < kTypeAhead) keys_.push_back(key);
}

void LiveFrontend::push_text(std::string_view utf8) {
    for (char c : utf8_to_cp437(utf8)) push_key(KeyPress{static_cast<uint8_t>(c), 0});
}

void LiveFrontend::receive(Clock::time_point deadline) {
    wait_for_input(deadline);
    if (ending_) throw ProgramEnd{0};
}

void LiveFrontend::take_input(Clock::time_point deadline) {
    receive(deadline);
    refresh();
}

void LiveFrontend::refresh() {
    if (display_.generation() != shown_generation_) last_activity_ = Clock::now();
    bool changed = display_.generation() != shown_generation_ || stale();
    if (changed && Clock::now() - last_shown_ >= frame_interval_) show_now();
}

LiveFrontend::Clock::time_point LiveFrontend::idle_deadline() const {
    auto now = Clock::now();
    return now + (now - last_activity_ < kQuietAfter ? kBusyWait : kQuietWait);
}

void LiveFrontend::show_now() {
    show();
    shown_generation_ = display_.generation();
    last_shown_ = Clock::now();
}

std::optional<KeyPress> LiveFrontend::next_key() {
    if (keys_.empty()) return std::nullopt;
    KeyPress key = keys_.front();
    keys_.pop_front();
    last_activity_ = Clock::now();
    return key;
}

std::optional<KeyPress> LiveFrontend::poll_key() {
    take_input(keys_.empty() ? idle_deadline() : Clock::now());
    return next_key();
}

KeyPress LiveFrontend::wait_key() {
    take_input(Clock::now());
    while (keys_.empty()) take_input(Clock::now() + kKeyWait);
    return *next_key();
}

uint64_t LiveFrontend::microseconds_since_midnight() {
    uint64_t now = local_microseconds_since_midnight();
    bool same_step = ticks_at(now) == last_clock_tick_;
    take_input(same_step ? idle_deadline() : Clock::now());
    if (same_step) now = local_microseconds_since_midnight();
    last_clock_tick_ = ticks_at(now);
    return now;
}

void LiveFrontend::counted_pause(long steps) {
    auto deadline = Clock::now() + std::chrono::microseconds(steps * static_cast<long>(kLoopStepMicroseconds));
    do take_input(deadline);
    while (Clock::now() < deadline);
}

// The frame waits for its time without being shown early.
void LiveFrontend::present(double pace_seconds) {
    auto due = Clock::now();
    if (pace_seconds > 0)
        due = last_paced_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace_seconds));
    do receive(due);
    while (Clock::now() < due);
    if (pace_seconds > 0) last_paced_ = Clock::now();
    show_now();
}

}  // namespace vm
