#pragma once
// Lesson 2's image buffers are sized for the one capture each of them holds.
#include "services/screen/image_buffer.h"

namespace vm {

// Room for a capture of width × height pixels of the two-colour mode.
inline ImageBuffer capture_buffer(int width, int height) {
    return ImageBuffer((ImageBuffer::size_for(width, height) + 1) / 2);
}

}  // namespace vm
