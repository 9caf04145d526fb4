#include "lesson_measuring/click_boxes.h"

#include "lesson_measuring/text_panel.h"
#include "lesson_vernier/pointer_arrow.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr Point kStart{200, 145};
constexpr Point kStep{6, 3};
constexpr PointerLimits kLimits{200, 120, 300, 157};
constexpr HitArea kVerderBox{215, 125, 254, 151};
constexpr HitArea kHelpBox{265, 125, 304, 151};
constexpr int kMissStripBottom = 185;

// "Pijl beter plaatsen !" over the top of the panel, a beep, a tenth of a
// second, and the strip as it was.
// Courseware text, verbatim.
void miss_message(LessonScreen& lesson) {
    Services& services = lesson.services;
    capture(services.display, lesson.panel, 0, kPanelTop, 319, kMissStripBottom);
    services.graphics.filled_box(0, kPanelTop, 319, kMissStripBottom, palette0::kBackground);
    print_table(services.screen, {{22, 10, "Pijl beter plaatsen !"}});
    services.beep();
    services.clock.pause(0.1f);
    paste(services.display, lesson.panel, 0, kPanelTop, PasteMode::Replace);
}

// The current help page until the space bar, then the panel as it was.
void help_display(LessonScreen& lesson) {
    Services& services = lesson.services;
    capture(services.display, lesson.panel, 0, kPanelTop, 319, 199);
    clear_text_panel(services.graphics);
    show_help_page(lesson, lesson.help_page);
    services.keyboard.space_bar_wait();
    paste(services.display, lesson.panel, 0, kPanelTop, PasteMode::Replace);
}

}  // namespace

void lesson_click_wait(LessonScreen& lesson) {
    click_wait(lesson.services, {.arrow = lesson.arrow,
                                 .start = kStart,
                                 .step = kStep,
                                 .limits = kLimits,
                                 .target = kVerderBox,
                                 .miss = [&lesson] { miss_message(lesson); },
                                 .help = HelpBox{kHelpBox, [&lesson] { help_display(lesson); }}});
}

}  // namespace vm
