/*
 * Prints the lesson's mixed lines of text and numbers at a fixed row and column, including the
 * count of problems left.
 */
#include "lesson_vernier/lesson_text.h"

#include <string>

namespace vm {

void print_line(TextScreen& screen, int row, int column, std::initializer_list<LineItem> items, End end) {
    screen.locate(row, column);
    const LineItem* last = items.end() - 1;
    for (const LineItem& item : items) {
        // Compared by address, so an equal value earlier in the list cannot end the line.
        End item_end = &item == last ? end : End::Stay;
        if (const float* number = std::get_if<float>(&item)) {
            screen.print_number(*number, item_end);
        } else {
            screen.print(std::get<std::string_view>(item), item_end);
        }
    }
}

// Courseware text, verbatim.
void show_problems_left(TextScreen& screen, int done) {
    print_line(screen, 12, 60, {"Nog ", static_cast<float>(10 - done), " som(men)."});
}

void erase_problems_left(TextScreen& screen) {
    screen.locate(12, 60);
    // The longest form, "Nog  10  som(men).", takes 18 cells, so 19 blanks cover it.
    screen.print(std::string(19, ' '));
}

}  // namespace vm
