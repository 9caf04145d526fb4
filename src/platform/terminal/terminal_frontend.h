#pragma once
// The front end for a machine where no window can be opened: the text screen
// on the terminal the program was started from, keys from that terminal
// (unbuffered and without echo while the program runs). It shows no
// graphics, so the display test fails and the display warning appears there.
#include "platform/live_frontend.h"
#include "platform/terminal/terminal_screen.h"

namespace vm {

class TerminalFrontend : public LiveFrontend {
public:
    explicit TerminalFrontend(const Display& display);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    bool graphics_capable() const override { return false; }
    void beep() override;

protected:
    void wait_for_input(Clock::time_point deadline) override;
    void show() override;

private:
    TerminalScreen screen_;
};

}  // namespace vm
