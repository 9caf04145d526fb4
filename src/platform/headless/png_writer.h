#pragma once
#include <filesystem>

#include "platform/frame_renderer.h"

namespace vm {

// Writes an RGB PNG of the frame; false when the file cannot be written.
bool write_png(const std::filesystem::path& path, const Frame& frame);

}  // namespace vm
