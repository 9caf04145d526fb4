#pragma once
// The text a picture of the 80 × 25 text screen shows, read back cell by
// cell against the font: what a teacher would read on the window.
#include <string>
#include <vector>

#include "support/images.h"

namespace vm::test {

// Where the 640 × 200 screen stands in the picture, and how large.
struct ScreenPlace {
    int x, y, width, height;
};

// The 25 rows as UTF-8, each cell read as the font's character whose pixels
// it shows lit (nearer the brightest colour about it than black) and unlit; "?" for a cell that is no
// character of the font.
std::vector<std::string> screen_rows(const Image& picture, const ScreenPlace& place);

}  // namespace vm::test
