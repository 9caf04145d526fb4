#pragma once
// The keyboard as the lessons see it.
#include <string>

#include "services/frontend.h"

namespace vm {

class Keyboard {
public:
    explicit Keyboard(Frontend& frontend) : frontend_(frontend) {}

    // "" when no key waits, one character for an ordinary key, or character
    // 0 followed by the scan-code character for an extended key.
    std::string poll();
    // Blocks for one key; an extended key gives character 0 and its scan code
    // is swallowed.
    char wait_key();
    // Polls until a poll returns exactly one space; every other key is discarded.
    void space_bar_wait();

private:
    Frontend& frontend_;
};

}  // namespace vm
