#include "platform/headless/headless_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/headless/snapshot.h"
#include "platform/loop_step.h"
#include "services/input/clock.h"
#include "services/control.h"

namespace vm {
namespace {

constexpr uint64_t kStepMicroseconds = 1000;          // every poll, empty key wait and clock read
constexpr uint64_t kIdleEndMicroseconds = 30000000;   // the run ends 30 s after the script is used up
constexpr uint64_t kDayMicroseconds = 86400000000ull;

// The screen's text rows, after the snapshot's header line.
std::vector<std::string> screen_rows(const std::string& snapshot) {
    std::vector<std::string> rows;
    std::istringstream in(snapshot);
    std::string row;
    std::getline(in, row);
    while (std::getline(in, row)) rows.push_back(row);
    return rows;
}

}  // namespace

HeadlessFrontend::HeadlessFrontend(const Display& display, HeadlessOptions options)
    : display_(display), options_(std::move(options)) {
    now_us_ = static_cast<uint64_t>(std::llround(options_.clock_seconds * 1e6)) % kDayMicroseconds;
    if (options_.keys == "-") {
        input_open_ = true;
    } else if (!options_.keys.empty()) {
        std::ifstream in(options_.keys, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the key script " + options_.keys);
        parser_.feed(std::string((std::istreambuf_iterator<char>(in)), {}));
        parser_.finish();
    }
}

HeadlessFrontend::~HeadlessFrontend() {
    if (!recording_) return;
    watch_display(true);
    recording_->ended(recording_time());
}

void HeadlessFrontend::snapshot(const std::string& name) {
    if (options_.snapshots) write_snapshot(*options_.snapshots, name, display_, SnapshotInfo{beeps_});
}

// An expectation of the script not met ends the run at once, saying where and what the screen shows.
void HeadlessFrontend::check(const ScriptItem& expectation) {
    std::vector<std::string> rows = screen_rows(snapshot_text(display_, SnapshotInfo{beeps_}));
    bool shown = std::any_of(rows.begin(), rows.end(),
                             [&](const std::string& row) { return row.find(expectation.snap_name) != std::string::npos; });
    if (shown == expectation.expect_shown) return;
    std::cerr << "velmorante: key script, line " << expectation.line << ": <"
              << (expectation.expect_shown ? "expect " : "expect-not ") << expectation.snap_name
              << "> is not met; the screen shows:\n";
    // The rows without their right blanks, and without the empty rows at the bottom.
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    for (const std::string& row : rows) std::cerr << "| " << row << "\n";
    throw ProgramEnd{kExpectationFailedStatus};
}

// Takes what standard input has to offer; with `may_block`, waits until
// something comes (or its end), so that a driver thinking about its next
// keys costs neither CPU nor virtual time.
void HeadlessFrontend::read_input(bool may_block) {
    if (!input_open_) return;
    pollfd fd{0, POLLIN, 0};
    if (::poll(&fd, 1, may_block ? -1 : 0) <= 0) return;
    char buffer[4096];
    ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n > 0) {
        parser_.feed(std::string_view(buffer, static_cast<size_t>(n)));
    } else {
        input_open_ = false;
        parser_.finish();
    }
}

void HeadlessFrontend::watch_display(bool waits) {
    if (!recording_) return;
    uint64_t generation = display_.generation();
    if (generation != seen_generation_) {
        seen_generation_ = generation;
        seen_at_ = recording_time();
        if (!waits) return;
    }
    if (generation == shown_generation_) return;
    render_frame(display_, true, frame_);
    recording_->shown(frame_, seen_at_);
    shown_generation_ = generation;
}

void HeadlessFrontend::advance(uint64_t microseconds) {
    watch_display(false);
    now_us_ += microseconds;
    bool used_up = parser_.items().empty() && !input_open_;
    if (!used_up) {
        used_up_at_.reset();
        return;
    }
    if (!used_up_at_) used_up_at_ = now_us_;
    if (now_us_ - *used_up_at_ >= kIdleEndMicroseconds) {
        snapshot("final");
        throw ProgramEnd{0};
    }
}

// Carries out the snapshots that stand first, then hands over the next key
// (or mouse event) unless a <wait N> still holds it back. A script read as
// it arrives that has nothing more yet is waited for: virtual time moves
// only with the script, however long its driver takes to decide.
Input HeadlessFrontend::next_input(bool mouse) {
    auto& items = parser_.items();
    read_input(false);
    for (;;) {
        if (Input input; take_item(mouse, input)) return input;
        if (!items.empty() || !input_open_) return {};
        read_input(true);
    }
}

// The first item that stands, carried out: true with a key or mouse event
// to hand over; false when a <wait N> holds the rest back or none is left.
bool HeadlessFrontend::take_item(bool mouse, Input& input) {
    auto& items = parser_.items();
    while (!items.empty()) {
        ScriptItem& item = items.front();
        if (item.kind == ScriptItem::Kind::Snap) {
            snapshot(item.snap_name);
            items.pop_front();
        } else if (item.kind == ScriptItem::Kind::Expect) {
            ScriptItem expectation = item;
            items.pop_front();
            check(expectation);
        } else if (item.kind == ScriptItem::Kind::Wait) {
            uint64_t tick = ticks_at(now_us_);
            if (!wait_until_tick_) wait_until_tick_ = tick + static_cast<uint64_t>(item.wait_ticks);
            if (tick < *wait_until_tick_) return false;
            wait_until_tick_.reset();
            items.pop_front();
        } else if (item.kind == ScriptItem::Kind::Pointer) {
            PointerEvent event = item.pointer;
            items.pop_front();
            if (!mouse) continue;
            event.x = std::min(event.x, display_.width() - 1);  // the 320 × 200 mode's picture is narrower
            input = {std::nullopt, event};
            return true;
        } else {
            input = {item.key, std::nullopt};
            items.pop_front();
            return true;
        }
    }
    return false;
}

std::optional<KeyPress> HeadlessFrontend::poll_key() {
    auto key = next_key();
    advance(kStepMicroseconds);
    return key;
}

Input HeadlessFrontend::poll_input() {
    Input input = next_input(true);
    advance(kStepMicroseconds);
    return input;
}

KeyPress HeadlessFrontend::wait_key() {
    for (;;) {
        if (auto key = next_key()) return *key;
        advance(kStepMicroseconds);
    }
}

uint64_t HeadlessFrontend::microseconds_since_midnight() {
    advance(kStepMicroseconds);
    return now_us_ % kDayMicroseconds;
}

void HeadlessFrontend::counted_pause(long steps) {
    watch_display(true);
    if (steps > 0) advance(static_cast<uint64_t>(steps) * kLoopStepMicroseconds);
}

// Virtual time stands still for a presented frame, as key scripts expect;
// the recording gives it its pace, as the window does.
void HeadlessFrontend::present(double pace_seconds) {
    watch_display(true);
    if (pace_seconds > 0) paced_us_ += static_cast<uint64_t>(std::llround(pace_seconds * 1e6));
}

}  // namespace vm
