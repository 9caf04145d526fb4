/*
 * Builds the lesson screen and then changes it by capturing and pasting rectangles. show_picture
 * must come first because it fills the arrow buffer, and save_picture_area must precede a restore,
 * since picture_ holds the file's image until then. Repeating an exclusive-or paste undoes it, so
 * the arrow needs no saved background.
 */
#include "lesson_names/names_screen.h"

#include "services/files/caliper_picture.h"

namespace vm {
namespace {

// The arrow, 31 pixels wide, covers x 140 to 170 and so stays left of the divider at 175.
constexpr int kArrowX = 140;

}  // namespace

NamesScreen::NamesScreen(Services& services) : services_(services), picture_(8092), arrow_(65), part_(266) {}

void NamesScreen::set_up() {
    services_.screen.new_screen(kTwoColourMode);
}

void NamesScreen::show_picture() {
    Graphics& g = services_.graphics;
    using_caliper_picture(services_.recovery, [&] { set_up(); }, [&] {
        load_picture(picture_, services_.files.read_all("VELMORLO.BIN"));
        paste(services_.display, picture_, 0, 0, PasteMode::Xor);
        // Must precede the black box below, which covers this rectangle and would leave a blank
        // arrow.
        capture(services_.display, arrow_, 300, 110, 330, 125);
    });
    g.filled_box(90, 110, 400, 180, kBlackPixel);
    g.line(0, 100, 639, 100, kWhitePixel);
    g.box(0, 0, 639, 199, kWhitePixel);
    g.line(175, 100, 175, 199);
    // Six rules, at y = 116, 132, 148, 164, 180 and 196.
    for (float y = 116; y <= 196; y += 16) g.line(0, y, 175, y);
}

void NamesScreen::clear_text_panel() { services_.graphics.filled_box(176, 101, 638, 198, kBlackPixel); }

void NamesScreen::save_picture_area() { capture(services_.display, picture_, 1, 1, 639, 99); }

void NamesScreen::restore_picture_area() { paste(services_.display, picture_, 1, 1, PasteMode::Replace); }

void NamesScreen::toggle_arrow(float y) {
    paste(services_.display, arrow_, kArrowX, round_half_even(y), PasteMode::Xor);
}

void NamesScreen::copy_part(int x1, int y1, int x2, int y2, int x, int y) {
    capture(services_.display, part_, x1, y1, x2, y2);
    paste(services_.display, part_, x, y, PasteMode::Xor);
}

}  // namespace vm
