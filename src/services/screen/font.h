#pragma once
// The 8 × 8 code-page-437 font of the text cells: one byte a pixel row, the
// leftmost pixel in the most significant bit. Generated at build time.
#include <array>
#include <cstdint>

namespace vm {

using Glyph = std::array<uint8_t, 8>;
extern const std::array<Glyph, 256> kFontCp437;

}  // namespace vm
