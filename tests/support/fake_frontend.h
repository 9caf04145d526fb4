#pragma once
// A front end for unit tests: keys from a queue, a clock that advances a
// millisecond at every read or empty poll, and counts of what happened.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "services/frontend.h"

namespace vm::test {

class FakeFrontend : public Frontend {
public:
    // Every character is an ordinary key.
    void type(const std::string& keys) {
        for (unsigned char c : keys) keys_.push_back(KeyPress{c, 0});
    }
    void press_extended(uint8_t scan) { keys_.push_back(KeyPress{0, scan}); }

    bool graphics_capable() const override { return true; }
    std::optional<KeyPress> poll_key() override {
        now_ += 1000;
        if (keys_.empty()) {
            if (++empty_polls_ > 100000) throw std::runtime_error("the program waits for a key the test never types");
            return std::nullopt;
        }
        KeyPress k = keys_.front();
        keys_.pop_front();
        if (on_key) on_key();
        return k;
    }
    KeyPress wait_key() override {
        for (;;)
            if (auto k = poll_key()) return *k;
    }
    uint64_t microseconds_since_midnight() override {
        now_ += 1000;
        if (on_clock) on_clock(now_);
        return now_;
    }
    void counted_pause(long steps) override { paused_steps += steps; }
    void present(double) override {}
    void beep() override { ++beeps; }
    void asking(Asking what) override { asked = what; }

    bool all_keys_used() const { return keys_.empty(); }
    std::function<void()> on_key;  // runs as each key is handed over, to look at the screen then
    std::function<void(uint64_t)> on_clock;  // runs at each clock read, with the time read
    Asking asked = Asking::Keys;  // what the keys waited for give, as the keyboard said last
    long paused_steps = 0;
    int beeps = 0;

private:
    std::deque<KeyPress> keys_;
    uint64_t now_ = 0;
    long empty_polls_ = 0;
};

}  // namespace vm::test
