#pragma once
// The mouse as the web page reports it: KIND X "," Y, KIND "m" for a move,
// "p" for a press of the left button and "r" for its release, at a pixel of
// the picture (page.js maps the browser's coordinates to it).
#include <optional>
#include <string_view>

#include "services/frontend.h"

namespace vm {

// The mouse event of the page's text; nullopt for any other text.
std::optional<PointerEvent> pointer_for_web_event(std::string_view text);

}  // namespace vm
