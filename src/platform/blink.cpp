/*
 * Derives the blink phase from the clock alone, without stored state, so all callers agree on it
 * at any moment.
 */
#include "platform/blink.h"

namespace vm {

bool blink_visible(BlinkClock::time_point now) { return (now.time_since_epoch() / kBlinkHalfPeriod) % 2 == 0; }

BlinkClock::time_point next_blink_change(BlinkClock::time_point now) {
    // Strictly after `now`, even on a boundary: 266944 µs gives 533888 µs.
    return BlinkClock::time_point((now.time_since_epoch() / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod);
}

bool has_blinking_text(const Display& display) {
    if (display.mode() != 0) return false;
    for (int row = 1; row <= kTextRows; ++row)
        for (int column = 1; column <= 80; ++column)
            if (display.cell(row, column).attribute & 0x80) return true;
    return false;
}

}  // namespace vm
