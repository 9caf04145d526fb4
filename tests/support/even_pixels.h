#pragma once
// Whether a picture of the window shows a snapshot with even pixels: every
// source pixel drawn the same size within one device pixel, the colours
// exact away from its edges, the edges at most blends of the two pixels
// they part, and black around the place the picture should stand in (its
// shape). Read along the device rows and columns through the source
// pixels' centres.
#include <string>

#include "support/images.h"
#include "support/screen_reading.h"

namespace vm::test {

enum class Edges { Blended, Whole };  // Whole: no blends at all (integer scaling)

// `shot`: the window's pixels; `source`: the screen as the headless runner
// snapshots it; `place`: where in `shot` the picture should stand. Empty
// when the pixels are even, else the first thing that is not.
std::string uneven_pixels(const Image& shot, const Image& source, const ScreenPlace& place,
                          Edges edges = Edges::Blended);

}  // namespace vm::test
