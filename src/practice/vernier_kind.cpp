#include "practice/vernier_kind.h"

#include <cstdlib>

#include "lesson_vernier/main_scale.h"

namespace vm {
namespace {

int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The pixels drawn off the compared main-scale mark for a true offset of
// `nths`·10/N pixels (|nths| ≤ N): a whole millimetre off is a line-up with
// the next mark, anything else at least a pixel from both.
int drawn_offset(int nths, int divisions) {
    constexpr int kGap = kPixelsPerMillimetre;
    int size = std::abs(nths);
    if (size == 0) return 0;
    if (size == divisions) return nths < 0 ? -kGap : kGap;
    int rounded = (2 * kGap * size + divisions) / (2 * divisions);  // half a pixel up
    if (rounded < 1) rounded = 1;
    if (rounded > kGap - 1) rounded = kGap - 1;
    return nths < 0 ? -rounded : rounded;
}

}  // namespace

VernierMarks vernier_marks(const VernierKind& kind, int reading) {
    int nths = reading / kind.step();  // the reading in Nths of a millimetre
    VernierMarks marks;
    marks.whole_millimetres = floor_div(nths, kind.divisions);
    marks.lined_up = nths - marks.whole_millimetres * kind.divisions;
    for (int k = 0; k <= kind.divisions; ++k)
        marks.x.push_back(scale_mark_x(compared_millimetre(kind, marks, k)) +
                          drawn_offset(marks.lined_up - k, kind.divisions));
    return marks;
}

int compared_millimetre(const VernierKind& kind, const VernierMarks& marks, int k) {
    return marks.whole_millimetres + k * kind.modulus;
}

}  // namespace vm
