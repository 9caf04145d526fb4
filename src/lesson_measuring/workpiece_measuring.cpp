/*
 * Runs lesson 3's measuring from the empty screen to the thirtieth measure. One LessonScreen
 * carries the saved picture, the measure number and the help page through the steps, and the click
 * wait reads them from there. The saved picture is what erases a callout: it is pasted over the
 * drawing after each measure.
 */
#include "lesson_measuring/workpiece_measuring.h"

#include "lesson_measuring/click_boxes.h"
#include "lesson_measuring/lesson_screen.h"
#include "lesson_measuring/measurement_entry.h"
#include "lesson_measuring/text_panel.h"
#include "lesson_measuring/workpiece_drawing.h"

namespace vm {
namespace {

constexpr int kInfoPage = 4;

void set_up_drawing_screen(TextScreen& screen) {
    screen.set_mode(kFourColourMode);
    screen.clear();
    screen.set_background_palette(cga::kBlack, 2);
    screen.key_off();
    screen.set_viewport(1, 25);
}

void introduction(LessonScreen& lesson) {
    for (int step = 1; step <= 3; ++step) {
        // Set before the wait, since a click on the help box shows whichever page is current then.
        lesson.help_page = step;
        show_introduction_text(lesson.services.screen, step);
        lesson_click_wait(lesson);
        clear_text_panel(lesson.services.graphics);
    }
}

// From here on the help box is labelled "Info" and shows the info page.
// Courseware text, verbatim.
void switch_help_to_info(LessonScreen& lesson) {
    Services& services = lesson.services;
    // Removes the example callout that help page 2 may have left in the drawing.
    paste(services.display, lesson.workpiece_picture, 0, 0, PasteMode::Replace);
    services.screen.locate(17, 35);
    services.screen.print("Info");
    lesson.help_page = kInfoPage;
    // Saved again with the new label; otherwise the paste after the first measure would bring
    // "HELP" back.
    capture(services.display, lesson.workpiece_picture, 0, 0, 319, kPictureBottom);
}

void measurements(LessonScreen& lesson) {
    Services& services = lesson.services;
    // The counter lives in the lesson because the info page, opened during the click wait, counts
    // up to it.
    for (lesson.measure = 1; lesson.measure <= kMeasureCount; ++lesson.measure) {
        draw_callout(services.graphics, lesson.measure);
        measurement_entry(services, lesson.state, lesson.measure);
        lesson_click_wait(lesson);
        // The picture ends at y 160, so the paste below does not reach the rest of the panel.
        clear_text_panel(services.graphics);
        paste(services.display, lesson.workpiece_picture, 0, 0, PasteMode::Replace);
    }
    // The loop leaves 31 behind, outside the range of measures.
    lesson.measure = kMeasureCount;
}

}  // namespace

void measure_workpiece(Services& services, ProgramState& state) {
    LessonScreen lesson(services, state);
    set_up_drawing_screen(services.screen);
    draw_workpiece(services, lesson.arrow);
    capture(services.display, lesson.workpiece_picture, 0, 0, 319, kPictureBottom);
    introduction(lesson);
    switch_help_to_info(lesson);
    measurements(lesson);
}

}  // namespace vm
