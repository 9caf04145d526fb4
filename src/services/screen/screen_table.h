#pragma once
// Screens given as tables of texts: each line is placed at its row and
// column, optionally after a colour change, and printed in table order.
#include <initializer_list>
#include <span>
#include <string_view>

#include "services/screen/text_screen.h"

namespace vm {

constexpr int kKeepColour = -1;

struct ScreenText {
    int row;
    int column;
    std::string_view text;
    End end = End::Line;
    int colour = kKeepColour;  // mode-0 foreground set before the text
};

inline void print_table(TextScreen& screen, std::span<const ScreenText> lines) {
    for (const ScreenText& t : lines) {
        if (t.colour != kKeepColour) screen.set_colour(t.colour);
        screen.locate(t.row, t.column);
        screen.print(t.text, t.end);
    }
}

inline void print_table(TextScreen& screen, std::initializer_list<ScreenText> lines) {
    print_table(screen, std::span<const ScreenText>(lines.begin(), lines.size()));
}

}  // namespace vm
