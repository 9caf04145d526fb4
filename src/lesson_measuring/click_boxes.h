#pragma once
// Lesson 3's click wait: the pointer arrow steered over the box area; the
// VERDER box ends the wait, the help box shows the current help page.
#include "lesson_measuring/lesson_screen.h"

namespace vm {

// Returns when the pupil clicks VERDER; the arrow is then off the screen.
void lesson_click_wait(LessonScreen& lesson);

}  // namespace vm
