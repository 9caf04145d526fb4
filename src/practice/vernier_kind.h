#pragma once
// The three verniers of the practice mode, and where each of their marks
// stands on lesson 2's enlarged scale for a reading.
//
// Readings are whole hundredths of a millimetre (1235 is 12.35 mm), so that
// every resolution's readings are exact. A vernier of N divisions with
// modulus M spans N·M − 1 millimetres; its mark k lies k·(M − 1/N) mm right
// of its zero, so at a reading of w mm and j Nths mark j stands exactly on
// the main-scale mark of w + j·M mm.
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace vm {

struct VernierKind {
    std::string_view name;  // "1/20 mm"
    int divisions;          // N
    int modulus;            // M: millimetres of the main scale per division, plus 1/N
    int decimals;           // of a reading: 1 or 2
    int figure_every;       // marks from one figure to the next (each figure a tenth)
    int highest;            // the highest reading the screen holds, in hundredths
    int step() const { return 100 / divisions; }  // one division's reading, in hundredths
    int span_millimetres() const { return divisions * modulus - 1; }
};

// 1/10 mm over 19 mm, like lesson 2's vernier; 1/20 mm over 39 mm, the
// vernier of most school calipers, its marks two millimetres apart as
// lesson 2's are; 1/50 mm over 49 mm. `highest` keeps the last mark on the
// scale and the vernier's body on the screen.
inline constexpr std::array<VernierKind, 3> kVernierKinds{{
    {"1/10 mm", 10, 2, 1, 1, 4000},
    {"1/20 mm", 20, 2, 2, 2, 2195},
    {"1/50 mm", 50, 1, 2, 5, 1198},
}};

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
