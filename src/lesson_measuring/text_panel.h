#pragma once
// Lesson 3's text panel, rows 21–25 under the drawing: the introduction
// texts, the help pages and the info page.
#include "lesson_measuring/lesson_screen.h"

namespace vm {

// A filled black box over (1,160)–(318,199).
void clear_text_panel(Graphics& graphics);

// Introduction text k (1–3), shown before the k-th click wait.
void show_introduction_text(TextScreen& screen, int k);

// Help page k (1–4) in the cleared panel; page 2 also draws callout 6 as an
// example, page 4 is the info page with the statistics so far.
void show_help_page(LessonScreen& lesson, int k);

}  // namespace vm
