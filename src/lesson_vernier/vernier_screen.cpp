#include "lesson_vernier/vernier_screen.h"

#include "lesson_vernier/capture_buffer.h"
#include "lesson_vernier/verder_panel.h"
#include "services/draw_script.h"

namespace vm {
namespace {

constexpr size_t kPictureBufferWords = 8092;
constexpr int kVernierTop = 41;
constexpr int kWideMargin = 9;  // picture columns the wide image has left of the narrow one
constexpr double kSlidePaceSeconds = 1.0 / 300;
// The arrow pointing down at the 23 mm mark, and the same strokes in black.
constexpr const char* kPointAt23mm = "bm248,10d25nm-6,-6nm+6,-6";
constexpr const char* kRemove23mmArrow = "c0bm248,10d25nm-6,-6nm+6,-6";

}  // namespace

VernierScreen::VernierScreen(Services& services)
    : sv_(services), arrow_(capture_buffer(31, 21)), narrow_vernier_(capture_buffer(238, 18)), wide_vernier_(capture_buffer(247, 18)) {}

void VernierScreen::set_up() {
    sv_.screen.new_screen(2);
    ImageBuffer picture(kPictureBufferWords);
    load_picture(picture, sv_.files.read_all("VELMORLO.BIN"));
    paste(sv_.display, picture, 0, 0, PasteMode::Xor);
    capture(sv_.display, arrow_, 300, 110, 330, 130);
    capture(sv_.display, narrow_vernier_, 97, 141, 334, 158);
    capture(sv_.display, wide_vernier_, 88, 141, 334, 158);
    clear_text_panel();
    draw_verder_panel(sv_);
}

void VernierScreen::draw_enlarged_scale() {
    Graphics& g = sv_.graphics;
    g.filled_box(0, 0, 639, 99, 0);
    g.line(0, 40, 639, 40);
    for (int x = 18; x <= 635; x += 10) g.line(x, 38, x, 40);
    sv_.screen.locate(4, 3);
    sv_.screen.print("0           10           20          30          40           50           60");
    bool tens = true;
    for (int x = 18; x <= 639; x += 50, tens = !tens) g.line(x, tens ? 32 : 35, x, 40);
    slide(0, 230);
    run_script(g, kPointAt23mm);
}

void VernierScreen::remove_23mm_arrow() { run_script(sv_.graphics, kRemove23mmArrow); }

void VernierScreen::show_narrow(int position) {
    paste(sv_.display, narrow_vernier_, position, kVernierTop, PasteMode::Replace);
}

void VernierScreen::show_wide(int position) {
    paste(sv_.display, wide_vernier_, position - kWideMargin, kVernierTop, PasteMode::Replace);
}

void VernierScreen::slide(int from, int to) {
    int step = from <= to ? 1 : -1;
    for (int p = from;; p += step) {
        show_narrow(p);
        sv_.frontend.present(kSlidePaceSeconds);
        if (p == to) return;
    }
}

void VernierScreen::clear_text_panel() { sv_.graphics.filled_box(1, 101, 499, 198, 0); }

void VernierScreen::clear_lower_text_panel() { sv_.graphics.filled_box(1, 131, 499, 198, 0); }

void VernierScreen::click_wait() { verder_click_wait(sv_, arrow_); }

void VernierScreen::column_pointer(const ColumnActions& actions) { verder_column_pointer(sv_, arrow_, actions); }

}  // namespace vm
