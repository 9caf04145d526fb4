#pragma once
// The front end of a real machine: the window, or the terminal the program
// was started from when no window can be opened.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/gif_recording.h"
#include "services/screen/display.h"
#include "services/frontend.h"
#include "services/settings/scaling_setting.h"

namespace vm {

// `scaling`: how the window draws the screen's pixels; `stats`: the file that
// records what the front end does (FrontendStats); `recording`: where the
// frames it shows go.
std::unique_ptr<Frontend> open_window_or_terminal(const Display& display, Scaling scaling = Scaling::Sharp,
                                                  const std::optional<std::filesystem::path>& stats = {},
                                                  GifRecording* recording = nullptr);

}  // namespace vm
