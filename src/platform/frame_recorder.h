#pragma once
// What a live front end tells a recording of its frames (a GIF for
// --record): each frame it shows, and when the last one stops being shown.
#include <cstdint>

#include "platform/frame_renderer.h"

namespace vm {

class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;
    // `frame` is shown from `microseconds` on (any clock, never going back).
    virtual void shown(const Frame& frame, uint64_t microseconds) = 0;
    // The moment the last frame stops being shown.
    virtual void ended(uint64_t microseconds) = 0;
};

}  // namespace vm
