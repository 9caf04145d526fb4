#pragma once
// The text a window of the program shows on a test X server, read from its
// screenshots against the font, for the screens of text the program shows
// in its own window (a settings file it refuses, the class overview's
// report).
#include <filesystem>
#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/x_server.h"

namespace vm::test {

// The rows without their margins, joined by a space, so that a wrapped
// sentence reads whole.
std::string flowing(const std::vector<std::string>& rows);

// The window's text once it shows `part`, read from screenshots (kept in
// `shot`) of a desktop `width` × `height` whose screen lies at `place`;
// what it last showed when it never does within the X server's patience.
std::string window_text_showing(const XServer& x, const std::string& window, const std::filesystem::path& shot,
                                int width, int height, const ScreenPlace& place, const std::string& part);

}  // namespace vm::test
