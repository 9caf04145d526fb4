#pragma once
// The keyboard as the lessons see it.
#include <string>
#include <string_view>

#include "services/frontend.h"

namespace vm {

// The keys the lessons read besides letters and digits: the space bar, and
// the scan-code characters of the cursor keys as poll gives them after
// character 0.
inline constexpr std::string_view kSpaceBar = " ";
namespace scan_code {
inline constexpr char kCursorUp = 'H';
inline constexpr char kCursorDown = 'P';
inline constexpr char kCursorLeft = 'K';
inline constexpr char kCursorRight = 'M';
}  // namespace scan_code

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
