#include "services/input/keyboard.h"

namespace vm {

std::string Keyboard::poll() {
    std::optional<KeyPress> key = frontend_.poll_key();
    if (!key) return "";
    if (key->extended()) return std::string{'\0', static_cast<char>(key->scan)};
    return std::string(1, static_cast<char>(key->character));
}

char Keyboard::wait_key() { return static_cast<char>(frontend_.wait_key().character); }

void Keyboard::space_bar_wait() {
    while (poll() != " ") {
    }
}

}  // namespace vm
