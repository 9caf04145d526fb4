/*
 * Turns raw key polls into answers: poll_menu_choice builds on poll_until_key, and both loop until
 * an acceptable key arrives.
 */
#include "results/text_screens.h"

namespace vm {
namespace {

// Keys of several characters also give 0, below the lowest choice.
int key_value(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0; }

}  // namespace

std::string poll_until_key(Keyboard& keyboard) {
    for (;;) {
        std::string key = keyboard.poll();
        if (!key.empty()) return key;
    }
}

int poll_menu_choice(Services& sv, int highest, WrongKey wrong) {
    for (;;) {
        int value = key_value(poll_until_key(sv.keyboard));
        if (value >= 1 && value <= highest) return value;
        if (wrong == WrongKey::Beeps) sv.beep();
    }
}

}  // namespace vm
