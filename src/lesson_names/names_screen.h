#pragma once
// Lesson 1's screen: the caliper picture in the picture area (x 1–639,
// y 1–99) above the separator, the name column (x 0–175) with its six cells
// and the text panel (176,101)–(638,198), inside the frame. The lesson's
// pointer arrow is taken from the picture; the picture area is saved once a
// pass and restored after every tour step and quiz question.
#include "services/screen/image_buffer.h"
#include "services/services.h"

namespace vm {

class NamesScreen {
public:
    explicit NamesScreen(Services& services);

    // Mode 2, 80 columns, the whole screen as text viewport, cleared.
    void set_up();
    // Loads and pastes the picture, takes the arrow and draws the divisions.
    void show_picture();
    void clear_text_panel();
    void save_picture_area();
    void restore_picture_area();
    // Pastes lesson 1's pointer arrow at (140, y) by exclusive-or: shows it,
    // or removes it where it stands.
    void toggle_arrow(float y);
    // Copies a rectangle of the picture area and pastes it by exclusive-or
    // with its top-left corner at (x, y).
    void copy_part(int x1, int y1, int x2, int y2, int x, int y);

private:
    Services& services_;
    ImageBuffer picture_;  // first the picture file, then the saved picture area
    ImageBuffer arrow_;
    ImageBuffer part_;     // the quiz's copies of the parts
};

}  // namespace vm
