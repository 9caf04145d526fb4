#pragma once
// A line of text in rows of a given width: broken at spaces, a word longer
// than a row broken where the row ends; the rows after the first keep the
// line's indent (at most half a row).
#include <string>
#include <vector>

namespace vm {

std::vector<std::string> wrapped_rows(const std::string& line, size_t width);

}  // namespace vm
