/*
 * Turns two letter maps into finished icon pixels, one letter to one pixel. The caller asks by
 * size: 16 and 24 pick a map, whose rows are checked and translated through the palette shared
 * with the vector shapes, while another size gives an empty result, on which make_icon traces the
 * outlines instead. Nothing is blended, so a pixel is either fully opaque or fully clear.
 */
#include "icon/icon_pixel_art.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "icon/icon_shapes.h"

namespace vm::icon {
namespace {

// D outline, L steel, B the beam, S the scale, K the locking screw, . clear.
constexpr std::array<std::string_view, 16> k16 = {
    "................",
    "..D...D.........",
    "..DD.DD.........",
    "..DLDDLDDDDDDD..",
    ".DLLLDLLLKKLLLD.",
    ".DLLDDDDDDDDDDDD",
    ".DLLDBDSSSSSSLDB",
    ".DLLDBDSDSDSSLDB",
    ".DLLDDDDDDDDDDDD",
    ".DLLD.DLLLLLLLD.",
    ".DLLD.DLLDDDDD..",
    "..DLD.DLLD......",
    "..DLD.DLD.......",
    "...DD.DLD.......",
    "....D.DD........",
    "......D.........",
};

constexpr std::array<std::string_view, 24> k24 = {
    "........................",
    "........................",
    "..D....D................",
    "..DD..DD................",
    "..DLD.DLD...............",
    "..DLLDDLD...............",
    ".DDLLLDLDDDDDDDDDDDDD...",
    ".DLLLLDLLLLLLLLKKKLLLD..",
    ".DLLLDDDDDDDDDDDDDDDDDDD",
    ".DLLLDBBDSSSSSSSSSSSLDBD",
    ".DLLLDBBDSDSSSSDSSSSLDBD",
    ".DLLLDBBDSDSDSDDSDSDLDBD",
    ".DLLLDDDDDDDDDDDDDDDDDDD",
    ".DLLLD..DLLLLLLLLLLLLD..",
    ".DLLLD..DLLLLDDDDDDDD...",
    ".DLLLD..DLLLD...........",
    ".DLLLD..DLLLD...........",
    "..DLLD..DLLD............",
    "..DLLD..DLLD............",
    "...DLD..DLD.............",
    "...DLD..DLD.............",
    "....DD..DD..............",
    ".....D..D...............",
    "........................",
};

// The palette holds 0xRRGGBB, so the top byte is set here to make the pixel opaque: 'D' gives
// 0xFF2B3038. A letter without a case is clear.
uint32_t colour(char c) {
    switch (c) {
        case 'D': return 0xFF000000 | kOutline;
        case 'L': return 0xFF000000 | kSteel;
        case 'B': return 0xFF000000 | kBeamSteel;
        case 'S': return 0xFF000000 | kScale;
        case 'K': return 0xFF000000 | kScrew;
        default: return 0;
    }
}

template <size_t N>
std::vector<uint32_t> pixels_of(const std::array<std::string_view, N>& rows) {
    std::vector<uint32_t> pixels;
    for (std::string_view row : rows) {
        // A map with too few rows is caught here too, as the rows left over are empty views of
        // length 0.
        if (row.size() != N) throw std::logic_error("a row of the " + std::to_string(N) + "-pixel icon is not square");
        for (char c : row) pixels.push_back(colour(c));
    }
    return pixels;
}

}  // namespace

std::optional<std::vector<uint32_t>> drawn_pixel_by_pixel(int pixels) {
    if (pixels == 16) return pixels_of(k16);
    if (pixels == 24) return pixels_of(k24);
    return std::nullopt;
}

}  // namespace vm::icon
