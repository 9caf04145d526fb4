#pragma once
// Menus as tables: each choice is its key, its text, the colour it is shown
// in and what it does. The choices stand one under the other, every second
// row from the first; a menu's other texts are the menu's own.
#include <span>
#include <string>
#include <string_view>

#include "services/services.h"

namespace vm {

template <class Action>
struct MenuChoice {
    char key;
    std::string_view text;
    int colour;  // the text-mode foreground it is printed in
    Action action;
};

template <class Action>
struct Menu {
    int first_row;
    int column;
    std::span<const MenuChoice<Action>> choices;
};

// Polls until a key arrives and returns it: the answer to a question.
std::string poll_until_key(Keyboard& keyboard);

// Each choice at its row, in its colour, followed by a line end.
template <class Action>
void show_choices(TextScreen& screen, const Menu<Action>& menu) {
    int row = menu.first_row;
    for (const MenuChoice<Action>& choice : menu.choices) {
        screen.set_colour(choice.colour);
        screen.locate(row, menu.column);
        screen.print(choice.text);
        row += 2;
    }
}

enum class WrongKey { Ignored, Beeps };

// Polls until the key of one of the choices arrives and returns that
// choice; any other key is ignored or beeps.
template <class Action>
const MenuChoice<Action>& poll_choice(Services& services, const Menu<Action>& menu, WrongKey wrong) {
    for (;;) {
        std::string key = poll_until_key(services.keyboard);
        for (const MenuChoice<Action>& choice : menu.choices)
            if (key.size() == 1 && key[0] == choice.key) return choice;
        if (wrong == WrongKey::Beeps) services.beep();
    }
}

}  // namespace vm
