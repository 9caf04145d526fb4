#pragma once
// The headless front end: keys from a key script, virtual time, snapshots on
// request, no window.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/key_script.h"
#include "services/screen/display.h"
#include "services/frontend.h"

namespace vm {

struct HeadlessOptions {
    std::string keys = "";  // a file, "-" for standard input, "" for none
    std::optional<std::filesystem::path> snapshots;
    double clock_seconds = 0;
    bool no_graphics = false;
};

class HeadlessFrontend : public Frontend {
public:
    // Reads a key script file at once, so that a malformed one stops the run
    // before it starts (KeyScriptError).
    HeadlessFrontend(const Display& display, HeadlessOptions options);

    bool graphics_capable() const override { return !options_.no_graphics; }
    std::optional<KeyPress> poll_key() override;
    KeyPress wait_key() override;
    uint64_t microseconds_since_midnight() override;
    void counted_pause(long steps) override;
    void present(double) override {}
    void beep() override { ++beeps_; }

    long beeps() const { return beeps_; }
    // Writes snapshot `name` now, if a snapshot folder was given.
    void snapshot(const std::string& name);

private:
    void advance(uint64_t microseconds);
    void read_input(bool may_block);
    std::optional<KeyPress> next_key();

    const Display& display_;
    HeadlessOptions options_;
    KeyScriptParser parser_;
    bool input_open_ = false;
    uint64_t now_us_;
    std::optional<uint64_t> wait_until_tick_;
    std::optional<uint64_t> used_up_at_;
    long beeps_ = 0;
};

}  // namespace vm
