#pragma once
// The explanation screens of lesson 2, numbered 1 to 18 as the lesson shows
// them (12 is the introduction of the whole-millimetre exercise): the texts
// of the text panel with their rows and columns.
#include "services/screen/screen_table.h"

namespace vm {

void show_explanation(TextScreen& screen, int number);

}  // namespace vm
