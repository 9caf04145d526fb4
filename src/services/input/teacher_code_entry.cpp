/*
 * Collects polled keys in upper case until Enter has them checked against the settings or the text
 * grows too long.
 */
#include "services/input/teacher_code_entry.h"

#include <string>

namespace vm {
namespace {

constexpr size_t kLongestTyping = 10;

}  // namespace

bool teacher_code_typed(Keyboard& keyboard, const Settings& settings) {
    Keyboard::Asking asking(keyboard, Asking::Code);
    std::string typed;
    for (;;) {
        std::string key = keyboard.poll();
        if (key == "\r") return settings.is_teacher_code(typed);
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
        typed += key;
        // Tested after adding, so ten characters can still be confirmed with Enter.
        if (typed.size() > kLongestTyping) return false;
    }
}

}  // namespace vm
