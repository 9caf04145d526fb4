// The pointer arrow in (300,110)–(330,130): a solid arrow pointing up and to
// the left, its point in the top-left pixel. The head lies in the upper rows,
// so that lesson 1's cut of the top 16 rows shows a whole head on a shorter
// shaft and lesson 2's cut of all 21 rows the whole arrow.
#include "caliper_drawing.h"
#include "services/screen/draw_script.h"

namespace vm::caliper {

void draw_pointer_arrow(Graphics& graphics) {
    run_script(graphics, "bm300,110 m323,115 m314,117 m329,129 m324,130 m309,118 m300,121 m300,110");
    graphics.fill(303, 113);
}

}  // namespace vm::caliper
