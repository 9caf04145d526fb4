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
    screen.set_mode(1);
    screen.clear();
    screen.set_background_palette(0, 2);
    screen.key_off();
    screen.set_viewport(1, 25);
}

void introduction(LessonScreen& lesson) {
    for (int step = 1; step <= 3; ++step) {
        lesson.help_page = step;
        show_introduction_text(lesson.services.screen, step);
        lesson_click_wait(lesson);
        clear_text_panel(lesson.services.graphics);
    }
}

// From here on the help box is labelled "Info" and shows the info page.
void switch_help_to_info(LessonScreen& lesson) {
    Services& sv = lesson.services;
    paste(sv.display, lesson.workpiece_picture, 0, 0, PasteMode::Replace);
    sv.screen.locate(17, 35);
    sv.screen.print("Info");
    lesson.help_page = kInfoPage;
    capture(sv.display, lesson.workpiece_picture, 0, 0, 319, kPictureBottom);
}

void measurements(LessonScreen& lesson) {
    Services& sv = lesson.services;
    for (lesson.measure = 1; lesson.measure <= kMeasureCount; ++lesson.measure) {
        draw_callout(sv.graphics, lesson.measure);
        measurement_entry(sv, lesson.state, lesson.measure);
        lesson_click_wait(lesson);
        clear_text_panel(sv.graphics);
        paste(sv.display, lesson.workpiece_picture, 0, 0, PasteMode::Replace);
    }
    lesson.measure = kMeasureCount;
}

}  // namespace

void measure_workpiece(Services& sv, ProgramState& state) {
    LessonScreen lesson(sv, state);
    set_up_drawing_screen(sv.screen);
    draw_workpiece(sv, lesson.arrow);
    capture(sv.display, lesson.workpiece_picture, 0, 0, 319, kPictureBottom);
    introduction(lesson);
    switch_help_to_info(lesson);
    measurements(lesson);
}

}  // namespace vm
