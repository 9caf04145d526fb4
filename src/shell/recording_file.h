#pragma once
// The recording of --record from the command line's side: opened before the
// run, so that a path that cannot be written stops the program at once, and
// put in place once the program has ended; every failure said in the user's
// language on `errors`.
#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/gif_recording.h"

namespace vm {

// Nothing (and a message) when `path` cannot be written.
std::unique_ptr<GifRecording> open_recording(const std::filesystem::path& path, std::ostream& errors);
// False (and a message) when the recording could not be put in place.
bool finish_recording(GifRecording& recording, const std::filesystem::path& path, std::ostream& errors);

}  // namespace vm
