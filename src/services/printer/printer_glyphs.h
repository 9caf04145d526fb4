#pragma once
// How a printout's code-page-437 characters are drawn on a PDF page: most as
// a character of Courier (a built-in font, in its WinAnsi encoding), Greek
// letters and mathematical signs from the built-in Symbol font, the
// box-drawing characters as lines through the character cell, and the block
// and shade characters as filled parts of it.
#include <cstdint>

namespace vm {

// A box-drawing character's arms from the cell's centre: 0 none, 1 single, 2 double.
struct BoxArms {
    int up = 0, down = 0, left = 0, right = 0;
};

// The filled part of the cell, as fractions of its width and height from
// its bottom-left corner, and how dark it is (1 black).
struct BlockFill {
    float left = 0, bottom = 0, right = 1, top = 1;
    float darkness = 1;
};

struct PrinterGlyph {
    enum class Kind { Nothing, Courier, Symbol, Box, Block };
    Kind kind = Kind::Nothing;
    uint8_t code = 0;  // Courier and Symbol: the character's code in the font's encoding
    BoxArms arms;
    BlockFill fill;
};

// Control codes draw nothing.
PrinterGlyph printer_glyph(uint8_t cp437);

}  // namespace vm
