#pragma once
// The CGA's blinking text, as every live front end shows it: blinking
// characters are drawn in one half of each blink period and hidden in the
// other, about 1.9 times a second.
#include <chrono>

#include "services/screen/display.h"

namespace vm {

using BlinkClock = std::chrono::steady_clock;

// The CGA blinks every 16 frames of its 60 Hz picture: about 1.9 times a
// second. Blinking text goes dark and light again at whole multiples of this
// on the monotonic clock.
inline constexpr std::chrono::microseconds kBlinkHalfPeriod{16 * 16684};

// Whether blinking characters are drawn at `now`.
bool blink_visible(BlinkClock::time_point now);
// When the blink next changes after `now`.
BlinkClock::time_point next_blink_change(BlinkClock::time_point now);
// Whether the display shows any blinking character at all.
bool has_blinking_text(const Display& display);

}  // namespace vm
