/*
 * Lifts the arrow and two strips of the vernier out of the caliper picture, then shows the vernier
 * at a position by pasting a strip at the matching x. set_up() must run before the pastes and
 * click waits, which use the images it captures. No position is kept here: the caller remembers
 * where the vernier stands and passes it to slide().
 */
#include "lesson_vernier/vernier_screen.h"

#include "lesson_vernier/capture_buffer.h"
#include "lesson_vernier/main_scale.h"
#include "lesson_vernier/verder_panel.h"
#include "services/files/caliper_picture.h"
#include "services/screen/draw_script.h"

namespace vm {
namespace {

constexpr size_t kPictureBufferWords = 8092;
constexpr int kVernierTop = 41;
// The two images of the vernier in the caliper picture: the narrow one from
// its zero mark, the wide one with a blank margin left of it.
constexpr int kNarrowLeft = 97;
constexpr int kWideLeft = 88;
constexpr int kVernierRight = 334;
constexpr int kWideMargin = kNarrowLeft - kWideLeft;
// At position 9 the wide image is pasted at x = 9 − 9 = 0, the left edge.
static_assert(kLowestWidePosition == kWideMargin);
// At position 402 it starts at x = 393 and ends 246 columns further, at 639.
static_assert(kHighestWidePosition - kWideMargin + (kVernierRight - kWideLeft) == kMaxWidth - 1);
constexpr double kSlidePaceSeconds = 1.0 / 300;
// The arrow pointing down at the 23 mm mark, and the same strokes in black.
constexpr const char* kPointAt23mm = "bm248,10d25nm-6,-6nm+6,-6";
// Erases the arrow only as long as its strokes match those of kPointAt23mm, so change both
// together.
constexpr const char* kRemove23mmArrow = "c0bm248,10d25nm-6,-6nm+6,-6";

}  // namespace

VernierScreen::VernierScreen(Services& services)
    : services_(services),
      arrow_(capture_buffer(31, 21)),
      narrow_vernier_(capture_buffer(kVernierRight - kNarrowLeft + 1, 18)),
      wide_vernier_(capture_buffer(kVernierRight - kWideLeft + 1, 18)) {}

void VernierScreen::set_up() {
    services_.screen.new_screen(kTwoColourMode);
    using_caliper_picture(services_.recovery, [&] { services_.screen.new_screen(kTwoColourMode); }, [&] {
        ImageBuffer picture(kPictureBufferWords);
        load_picture(picture, services_.files.read_all("VELMORLO.BIN"));
        paste(services_.display, picture, 0, 0, PasteMode::Xor);
        // The captures must precede clear_text_panel(), which blanks the rows they are taken from.
        capture(services_.display, arrow_, 300, 110, 330, 130);
        capture(services_.display, narrow_vernier_, kNarrowLeft, 141, kVernierRight, 158);
        capture(services_.display, wide_vernier_, kWideLeft, 141, kVernierRight, 158);
    });
    clear_text_panel();
    draw_verder_panel(services_);
}

void VernierScreen::draw_enlarged_scale() {
    Graphics& g = services_.graphics;
    g.filled_box(0, 0, 639, 99, kBlackPixel);
    draw_main_scale(g, services_.screen);
    // 230 puts the zero mark at x = 18 + 230 = 248, the column of the arrow drawn next.
    slide(0, 230);
    run_script(g, kPointAt23mm);
}

void VernierScreen::remove_23mm_arrow() { run_script(services_.graphics, kRemove23mmArrow); }

void VernierScreen::show_narrow(int position) {
    paste(services_.display, narrow_vernier_, position, kVernierTop, PasteMode::Replace);
}

void VernierScreen::show_wide(int position) {
    paste(services_.display, wide_vernier_, position - kWideMargin, kVernierTop, PasteMode::Replace);
}

// The test for `to` follows the paste, so equal ends still paint once and 0 to 230 paints 231
// images.
void VernierScreen::slide(int from, int to) {
    int step = from <= to ? 1 : -1;
    for (int position = from;; position += step) {
        show_narrow(position);
        services_.frontend.present(kSlidePaceSeconds);
        if (position == to) return;
    }
}

void VernierScreen::clear_text_panel() { services_.graphics.filled_box(1, 101, 499, 198, kBlackPixel); }

// Leaves the panel's rows 101–130 standing.
void VernierScreen::clear_lower_text_panel() { services_.graphics.filled_box(1, 131, 499, 198, kBlackPixel); }

void VernierScreen::click_wait() { verder_click_wait(services_, arrow_); }

void VernierScreen::column_pointer(const ColumnActions& actions) { verder_column_pointer(services_, arrow_, actions); }

}  // namespace vm
