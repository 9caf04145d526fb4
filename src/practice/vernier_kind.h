#pragma once
// The three verniers of the practice mode, and where each of their marks
// stands on lesson 2's enlarged scale for a reading.
//
// Readings are whole hundredths of a millimetre (1235 is 12.35 mm), so that
// every resolution's readings are exact. A vernier of N divisions with
// modulus M spans N·M − 1 millimetres; its mark k lies k·(M − 1/N) mm right
// of its zero, so at a reading of w mm and j Nths mark j stands exactly on
// the main-scale mark of w + j·M mm.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "lesson_vernier/main_scale.h"

namespace vm {

// The measures a round asks run from 1 mm up to the highest reading less the
// largest zero error, so that every reading the vernier must show fits.
inline constexpr int kLowestMeasure = 100;
inline constexpr int kLargestZeroError = 30;
// The screen's last pixel column, and the fewest measures a round draws from.
inline constexpr int kLastPixelColumn = 639;
inline constexpr int kFewestMeasures = 20;
// The body reaches this far beyond the first and the last mark.
inline constexpr int kBodyMargin = 10;

struct VernierKind {
    std::string_view name;  // "1/20 mm"
    int divisions;          // N
    int modulus;            // M: millimetres of the main scale per division, plus 1/N
    int decimals;           // of a reading: 1 or 2
    int figure_every;       // marks from one figure to the next (each figure a tenth)
    constexpr int step() const { return 100 / divisions; }  // one division's reading, in hundredths
    constexpr int span_millimetres() const { return divisions * modulus - 1; }
    // The highest reading the scale holds: the last mark, N·M mm right of the
    // main-scale millimetre before the zero, is compared with the scale's
    // last mark at the most, and the zero stands a division short of the
    // next millimetre.
    constexpr int highest() const {
        return (kLastScaleMillimetre - divisions * modulus) * 100 + (divisions - 1) * step();
    }
    // The measures a round asks, kLowestMeasure and up, a division apart.
    constexpr int measures() const { return (highest() - kLargestZeroError - kLowestMeasure) / step() + 1; }
};

// Whether a vernier fits lesson 2's scale and the screen: its divisions make
// whole hundredths, a round has measures enough to draw from, its marks
// stand apart, and its body
// stays on the screen from closed jaws with the largest zero error below
// 0 mm (its zero kLargestZeroError hundredths left of the scale's) up to
// its highest reading (its last mark at most on the scale's last one).
constexpr bool fits_the_screen(const VernierKind& kind) {
    return kind.divisions > 0 && 100 % kind.divisions == 0 && kind.modulus > 0 && kind.figure_every > 0 &&
           kind.divisions % kind.figure_every == 0 && kind.measures() >= kFewestMeasures &&
           // marks at least two pixels apart: (M − 1/N) mm of 10 pixels
           kPixelsPerMillimetre * (kind.modulus * kind.divisions - 1) >= 2 * kind.divisions &&
           scale_mark_x(0) - kLargestZeroError * kPixelsPerMillimetre / 100 - kBodyMargin >= 0 &&
           scale_mark_x(kLastScaleMillimetre) + kBodyMargin <= kLastPixelColumn;
}

// 1/10 mm over 19 mm, like lesson 2's vernier; 1/20 mm over 39 mm, the
// vernier of most school calipers, its marks two millimetres apart as
// lesson 2's are; 1/50 mm over 49 mm.
inline constexpr std::array<VernierKind, 3> kVernierKinds{{
    {"1/10 mm", 10, 2, 1, 1},
    {"1/20 mm", 20, 2, 2, 2},
    {"1/50 mm", 50, 1, 2, 5},
}};
static_assert(std::all_of(kVernierKinds.begin(), kVernierKinds.end(), fits_the_screen),
              "a practice vernier does not fit lesson 2's scale and the screen");

// What the vernier shows at a reading: the main-scale millimetre before its
// zero, the mark that lines up, and the pixel column of every mark.
struct VernierMarks {
    int whole_millimetres;  // w: the main-scale mark at or before the zero
    int lined_up;           // j: the vernier mark on the mark of w + j·M mm
    std::vector<int> x;     // marks 0 … N
};

// Mark k's true place is (j − k)·10/N pixels off the main-scale mark of
// w + k·M mm, a fraction of a pixel for the finer verniers. A mark drawn
// there rounded could land on a main-scale mark it only nears (at 1/50 mm
// the marks next to the lined-up one are 0.2 pixels off it), and the
// pupil would see several line-ups. So a mark that does not truly line up
// is rounded to its place but kept at least one pixel from every main-scale
// mark: exactly the true line-ups stand on main-scale marks, the others
// within a pixel of their places.
VernierMarks vernier_marks(const VernierKind& kind, int reading);

// The main-scale mark (millimetres) that vernier mark k is compared with.
int compared_millimetre(const VernierKind& kind, const VernierMarks& marks, int k);

}  // namespace vm
