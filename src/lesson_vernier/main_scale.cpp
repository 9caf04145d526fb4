/*
 * Draws the millimetre scale and its numbers across the top of the screen.
 */
#include "lesson_vernier/main_scale.h"

namespace vm {

// Mark 61 falls at x = 628 and mark 62 would fall at 638, past the loop's bound.
static_assert(scale_mark_x(kLastScaleMillimetre) <= 635 && scale_mark_x(kLastScaleMillimetre + 1) > 635);

// Courseware text, verbatim.
void draw_main_scale(Graphics& g, TextScreen& screen) {
    g.line(0, kScaleEdgeY, 639, kScaleEdgeY);
    for (int x = 18; x <= 635; x += 10) g.line(x, 38, x, kScaleEdgeY);
    screen.locate(4, 3);
    screen.print("0           10           20          30          40           50           60");
    bool tens = true;
    for (int x = 18; x <= 639; x += 50, tens = !tens) g.line(x, tens ? 32 : 35, x, kScaleEdgeY);
}

}  // namespace vm
