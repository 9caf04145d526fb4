/*
 * Checks how printer_glyph maps a code page 437 byte to something a printout can draw: a character
 * of the Courier or Symbol font, a box of line arms, a filled block, or nothing. The kind decides
 * which other fields of the glyph count, so the tests check it before they look at arms or fill.
 */
#include "services/printer/printer_glyphs.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using Kind = PrinterGlyph::Kind;

TEST(PrinterGlyphs, EveryCharacterAboveTheAsciiOnesIsDrawnSomehow) {
    // The counter is an int because a uint8_t would wrap from FF to 0 and the loop would not end.
    for (int code = 0x80; code <= 0xFF; ++code) {
        PrinterGlyph glyph = printer_glyph(static_cast<uint8_t>(code));
        EXPECT_NE(glyph.kind, Kind::Nothing) << code;
        EXPECT_FALSE(glyph.kind == Kind::Courier && glyph.code == '?') << code << " is drawn as a question mark";
    }
}

TEST(PrinterGlyphs, TheCharactersOfPrintoutsAndNames) {
    struct Case {
        uint8_t cp437;
        Kind kind;
        uint8_t code;
    };
    // The expected code is a place in the font's own encoding, not in code page 437: Courier has é
    // at E9 and ƒ at 83, as in WinAnsi, and Symbol draws π for the letter p.
    for (Case c : {Case{'[', Kind::Courier, '['}, Case{'`', Kind::Courier, '`'}, Case{'#', Kind::Courier, '#'},
                   Case{0x82, Kind::Courier, 0xE9} /* é */, Case{0x89, Kind::Courier, 0xEB} /* ë */,
                   Case{0xE6, Kind::Courier, 0xB5} /* µ */, Case{0x9F, Kind::Courier, 0x83} /* ƒ */,
                   Case{0xE3, Kind::Symbol, 'p'} /* π */, Case{0xF2, Kind::Symbol, 0xB3} /* ≥ */,
                   Case{'\r', Kind::Nothing, 0}, Case{0x7F, Kind::Nothing, 0}}) {
        PrinterGlyph glyph = printer_glyph(c.cp437);
        EXPECT_EQ(glyph.kind, c.kind) << int(c.cp437);
        EXPECT_EQ(glyph.code, c.code) << int(c.cp437);
    }
}

TEST(PrinterGlyphs, BoxDrawingCharactersAreArmsFromTheCentre) {
    struct Case {
        uint8_t cp437;
        // 0 is no arm, 1 a single line and 2 a double one, so ╒ is {0, 1, 0, 2}: single down,
        // double right.
        BoxArms arms;  // up, down, left, right
    };
    for (Case c : {Case{0xB3, {1, 1, 0, 0}} /* │ */, Case{0xC4, {0, 0, 1, 1}} /* ─ */, Case{0xC5, {1, 1, 1, 1}} /* ┼ */,
                   Case{0xC9, {0, 2, 0, 2}} /* ╔ */, Case{0xCE, {2, 2, 2, 2}} /* ╬ */, Case{0xD5, {0, 1, 0, 2}} /* ╒ */,
                   Case{0xB6, {2, 2, 1, 0}} /* ╢ */, Case{0xD9, {1, 0, 1, 0}} /* ┘ */}) {
        PrinterGlyph glyph = printer_glyph(c.cp437);
        ASSERT_EQ(glyph.kind, Kind::Box) << int(c.cp437);
        EXPECT_EQ(std::make_tuple(glyph.arms.up, glyph.arms.down, glyph.arms.left, glyph.arms.right),
                  std::make_tuple(c.arms.up, c.arms.down, c.arms.left, c.arms.right))
            << int(c.cp437);
    }
    PrinterGlyph lower_half = printer_glyph(0xDC);  // ▄
    ASSERT_EQ(lower_half.kind, Kind::Block);
    // Heights are fractions of the cell counted from its bottom, so the lower half runs from 0 to
    // 0.5.
    EXPECT_EQ(lower_half.fill.top, 0.5f);
    EXPECT_EQ(lower_half.fill.bottom, 0.0f);
}

}  // namespace
}  // namespace vm
