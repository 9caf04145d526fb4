/*
 * Chooses how one code-page-437 byte is drawn, by tests that run from the cheapest to the most
 * general. Control codes give nothing and printable ASCII goes straight to Courier; box and block
 * characters come from tables keyed by the byte itself. What is left is turned into Unicode and
 * looked for in Latin-1, the Symbol table and the nearest matches, in that order, with '?' as the
 * last resort.
 */
#include "services/printer/printer_glyphs.h"

#include <string_view>

#include "services/screen/cp437.h"

namespace vm {
namespace {

// Both ends are included, so the range spans 40 codes, one for each entry of kBoxArms. The table
// is indexed by distance from kFirstBox, so its entries must stay in code order.
constexpr uint8_t kFirstBox = 0xB3, kLastBox = 0xDA;

// The arms of the box-drawing characters 0xB3 to 0xDA, each as the digits
// up, down, left, right.
constexpr std::string_view kBoxArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // │┤╡╢╖╕╣║╗╝
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // ╜╛┐└┴┬├─┼╞
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // ╟╚╔╩╦╠═╬╧╨
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // ╤╥╙╘╒╓╫╪┘┌
};

struct Block {
    uint8_t cp437;
    BlockFill fill;
};

constexpr Block kBlocks[] = {
    {0xB0, {0, 0, 1, 1, 0.25f}},    {0xB1, {0, 0, 1, 1, 0.5f}},   {0xB2, {0, 0, 1, 1, 0.75f}},  // ░▒▓
    {0xDB, {0, 0, 1, 1, 1}},        {0xDC, {0, 0, 1, 0.5f, 1}},   {0xDD, {0, 0, 0.5f, 1, 1}},   // █▄▌
    {0xDE, {0.5f, 0, 1, 1, 1}},     {0xDF, {0, 0.5f, 1, 1, 1}},                                 // ▐▀
    {0xFE, {0.2f, 0.3f, 0.8f, 0.7f, 1}},                                                        // ■
};

struct Mapped {
    char32_t unicode;
    uint8_t code;
};

// Greek letters and mathematical signs, as the Symbol font encodes them.
constexpr Mapped kSymbol[] = {
    {U'α', 0x61}, {U'Γ', 0x47}, {U'π', 0x70}, {U'Σ', 0x53}, {U'σ', 0x73}, {U'τ', 0x74}, {U'Φ', 0x46},
    {U'Θ', 0x51}, {U'Ω', 0x57}, {U'δ', 0x64}, {U'∞', 0xA5}, {U'φ', 0x66}, {U'ε', 0x65}, {U'∩', 0xC7},
    {U'≡', 0xBA}, {U'≥', 0xB3}, {U'≤', 0xA3}, {U'⌠', 0xF3}, {U'⌡', 0xF5}, {U'≈', 0xBB}, {U'∙', 0xD7},
    {U'√', 0xD6},
};

// The few that neither font has, as the nearest WinAnsi character.
constexpr Mapped kNearest[] = {{U'₧', 'P'}, {U'⌐', 0xAC}, {U'ⁿ', 'n'}, {U'ƒ', 0x83}};

PrinterGlyph courier(uint8_t code) { return {PrinterGlyph::Kind::Courier, code, {}, {}}; }

int digit(char c) { return c - '0'; }

}  // namespace

PrinterGlyph printer_glyph(uint8_t cp437) {
    if (cp437 < 0x20 || cp437 == 0x7F) return {};
    if (cp437 < 0x7F) return courier(cp437);
    if (cp437 >= kFirstBox && cp437 <= kLastBox) {
        // For 0xC4 the index is 0xC4 - 0xB3 = 17, which gives "0011": single arms left and right,
        // a horizontal line.
        std::string_view arms = kBoxArms[cp437 - kFirstBox];
        PrinterGlyph glyph{PrinterGlyph::Kind::Box, 0, {}, {}};
        glyph.arms = {digit(arms[0]), digit(arms[1]), digit(arms[2]), digit(arms[3])};
        return glyph;
    }
    for (const Block& block : kBlocks)
        if (block.cp437 == cp437) return {PrinterGlyph::Kind::Block, 0, {}, block.fill};
    char32_t unicode = cp437_to_unicode(cp437);
    // Starts at 0xA0 because WinAnsi differs from Latin-1 from 0x80 to 0x9F; ƒ, at 0x83 there,
    // therefore needs its entry in kNearest.
    if (unicode >= 0xA0 && unicode <= 0xFF) return courier(static_cast<uint8_t>(unicode));  // WinAnsi is Latin-1 there
    for (const Mapped& m : kSymbol)
        if (m.unicode == unicode) return {PrinterGlyph::Kind::Symbol, m.code, {}, {}};
    for (const Mapped& m : kNearest)
        if (m.unicode == unicode) return courier(m.code);
    return courier('?');
}

}  // namespace vm
