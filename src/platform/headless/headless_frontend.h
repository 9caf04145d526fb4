#pragma once
// The headless front end: keys from a key script, virtual time, snapshots on
// request, no window.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_renderer.h"
#include "platform/frame_recorder.h"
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
    ~HeadlessFrontend() override;
    HeadlessFrontend(const HeadlessFrontend&) = delete;
    HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

    bool graphics_capable() const override { return !options_.no_graphics; }
    std::optional<KeyPress> poll_key() override;
    KeyPress wait_key() override;
    Input poll_input() override;
    uint64_t microseconds_since_midnight() override;
    void counted_pause(long steps) override;
    void present(double pace_seconds) override;
    void beep() override { ++beeps_; }

    long beeps() const { return beeps_; }
    // Writes snapshot `name` now, if a snapshot folder was given.
    void snapshot(const std::string& name);
    // Writes every frame shown from now on, in virtual time, to `recording`
    // (which outlives this front end).
    void record_frames(FrameRecorder* recording) { recording_ = recording; }

private:
    void check(const ScriptItem& expectation);
    void advance(uint64_t microseconds);
    // The display counts as shown once the program waits on it: when virtual
    // time passes twice over it unchanged, or at once for a pause or a
    // presented frame (`waits`).
    void watch_display(bool waits);
    // Virtual time, and in a recording the pace of the presented frames besides.
    uint64_t recording_time() const { return now_us_ + paced_us_; }
    void read_input(bool may_block);
    bool take_item(bool mouse, Input& input);
    // The next key, or with `mouse` the next key or mouse event; mouse
    // events before a key are passed over without it.
    Input next_input(bool mouse);
    std::optional<KeyPress> next_key() { return next_input(false).key; }

    const Display& display_;
    HeadlessOptions options_;
    KeyScriptParser parser_;
    bool input_open_ = false;
    uint64_t now_us_;
    std::optional<uint64_t> wait_until_tick_;
    std::optional<uint64_t> used_up_at_;
    long beeps_ = 0;
    FrameRecorder* recording_ = nullptr;
    std::optional<uint64_t> seen_generation_;
    uint64_t seen_at_ = 0;
    std::optional<uint64_t> shown_generation_;
    uint64_t paced_us_ = 0;
    Frame frame_;
};

}  // namespace vm
