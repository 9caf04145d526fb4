#pragma once
// The icon's shapes as an SVG document, the scalable icon of the theme.
#include <string>
#include <vector>

#include "icon/icon_shapes.h"

namespace vm::icon {

std::string svg_document(const std::vector<Shape>& shapes);

}  // namespace vm::icon
