#pragma once
// The courseware in a web page: the display drawn on the page's canvas,
// keys from the page's key presses, the mouse from its mouse events, the
// beep through Web Audio. The program's sequential flow yields to the
// browser (Asyncify) whenever it waits, so a program waiting for a key
// costs the page nothing; a frame is drawn only when the display changed,
// or for the blink.
//
// The page (page.js) hands over its input as a queue of events. Besides
// keys and the mouse, a driver may queue a snapshot: it is taken when the program next
// looks for input after the keys queued before it, as the headless runner
// takes a key script's <snap>: the canvas's pixels and the screen's text.
#include <optional>
#include <string>

#include "platform/frame_renderer.h"
#include "platform/live_frontend.h"

namespace vm {

class WebFrontend : public LiveFrontend {
public:
    // Tells the page the C library's error numbers for a full store, a
    // refused one and a failed write-back, which its file system hands the
    // program.
    explicit WebFrontend(const Display& display);

    bool graphics_capable() const override { return true; }
    std::optional<KeyPress> poll_key() override;
    KeyPress wait_key() override;
    // The waits where the mouse steers look for a key too.
    Input poll_input() override;
    void beep() override;
    void asking(Asking what) override { asking_ = what; }

protected:
    void wait_for_input(Clock::time_point deadline) override;
    void show() override;
    bool stale() override;
    Clock::time_point stale_at() const override;

private:
    // Takes the page's events up to the first snapshot that is not due yet
    // (snapshot_due). Returns how many events stay queued.
    int take_events();
    void snapshot(const std::string& name);
    // What the program's call looks for: a key (poll_key, wait_key), any
    // input (poll_input), or nothing (the clock, a pause, a frame).
    enum class Looking { Nothing, Key, Input };  // the page's 0, 1, 2
    // Runs `call` (a poll or wait) looking for `looking`.
    template <class Call>
    auto looking_for(Looking looking, Call call);
    // Whether a snapshot at the head of the page's queue is taken now: the
    // program looks for input, and no input queued before it waits for it.
    bool snapshot_due() const;
    void draw(bool blink_visible);
    // Tells the page the screen's text and what its keys give, and whether
    // the program looks for a key, for any input or for neither (a pause),
    // where that changed since it was told last: the page's taps and keypad
    // give keys by them, and its screen readers' region reads the text.
    // Told at each wait, and at each look for input while the page holds
    // input until then (a touch that came in a pause).
    void tell_page_screen();

    Frame frame_;
    bool shown_blink_visible_ = true;
    long beeps_ = 0;
    Looking looking_ = Looking::Nothing;
    // What the keys waited for give, and what the page was told last.
    Asking asking_ = Asking::Keys;
    struct Told {
        Asking asking;
        uint64_t generation;
        long beeps;
        bool operator==(const Told&) const = default;
    };
    std::optional<Told> told_;
    std::optional<Looking> told_looking_;
};

}  // namespace vm

namespace vm {

// Tells the page that the program has ended, with its exit status.
void tell_page_program_ended(int status);

}  // namespace vm
