#pragma once
// Printing helpers of lesson 2's screens.
#include <initializer_list>
#include <string_view>
#include <variant>

#include "services/screen/text_screen.h"

namespace vm {

// A text, or a number printed in the standard form (a blank before and after
// its digits).
using LineItem = std::variant<std::string_view, float>;

// The items one after the other from (row, column); the last one decides
// whether the line ends.
void print_line(TextScreen& screen, int row, int column, std::initializer_list<LineItem> items, End end = End::Line);

// "Nog  n  som(men)." at row 12, column 60, after `done` of ten problems.
void show_problems_left(TextScreen& screen, int done);
void erase_problems_left(TextScreen& screen);

}  // namespace vm
