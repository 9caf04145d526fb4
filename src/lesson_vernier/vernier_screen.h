#pragma once
// Lesson 2's screen: the caliper picture and the images the lesson takes
// from it (the pointer arrow and two pictures of the enlarged vernier), the
// enlarged main scale at 10 pixels a millimetre, the vernier sliding under
// it, the text panels and the VERDER panel with its click waits.
//
// A vernier position is the reading it shows in whole tenths of a
// millimetre; its zero mark then stands at x = 18 + position, one pixel a
// tenth.
#include "lesson_vernier/pointer_arrow.h"
#include "services/screen/image_buffer.h"
#include "services/services.h"

namespace vm {

// The positions at which the wide image lies wholly on the screen: from its
// margin (0.9 mm) to 40.2 mm, where its right edge meets the screen's.
inline constexpr int kLowestWidePosition = 9;
inline constexpr int kHighestWidePosition = 402;

// The scale region (0,0)–(639,99): a press of the mouse there takes hold of
// the vernier, which a drag then slides a tenth a pixel, as it is drawn.
inline constexpr HitArea kVernierGrip{-1, -1, 640, 100};

class VernierScreen {
public:
    explicit VernierScreen(Services& services);

    // Mode 2 with the caliper picture above a cleared text panel and the
    // VERDER panel; the arrow and the vernier images are taken from the picture.
    void set_up();
    // Replaces the picture by the scale, slides the vernier in to 23.0 mm
    // and points at the 23 mm mark.
    void draw_enlarged_scale();
    void remove_23mm_arrow();

    // The narrow image leaves no trace when the vernier moves one pixel; the
    // wide one, with its blank margin, when it jumps up to a millimetre.
    void show_narrow(int position);
    void show_wide(int position);
    // The narrow image at every position from `from` to `to`, both ends included.
    void slide(int from, int to);

    void clear_text_panel();
    void clear_lower_text_panel();

    void click_wait();
    void column_pointer(const ColumnActions& actions);

private:
    Services& services_;
    ImageBuffer arrow_;
    ImageBuffer narrow_vernier_;
    ImageBuffer wide_vernier_;
};

}  // namespace vm
