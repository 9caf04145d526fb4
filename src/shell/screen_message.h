#pragma once
// A message on the display's text screen that the program shows before its
// proper start, or in its place (a settings file it refuses): lines of text,
// the first as a heading, each wrapped at the screen's width, then a wait
// for one key. Every front end shows it, the window and the headless runner
// alike.
#include <optional>
#include <string>
#include <vector>

#include "services/screen/display.h"
#include "services/frontend.h"

namespace vm {

// `lines` are UTF-8; an empty one leaves a row free. Returns after a key,
// with nothing, or when the front end ends (a closed window, a used-up key
// script), with the status that end gives the program.
std::optional<int> show_screen_message(Display& display, Frontend& frontend, const std::vector<std::string>& lines);

}  // namespace vm
