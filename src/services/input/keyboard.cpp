#include "services/input/keyboard.h"

namespace vm {

namespace {

std::string key_text(const std::optional<KeyPress>& key) {
    if (!key) return "";
    if (key->extended()) return std::string{'\0', static_cast<char>(key->scan)};
    return std::string(1, static_cast<char>(key->character));
}

}  // namespace

std::string Keyboard::poll() { return key_text(frontend_.poll_key()); }

KeyOrMouse Keyboard::poll_with_mouse() {
    Input input = frontend_.poll_input();
    return {key_text(input.key), input.pointer};
}

char Keyboard::wait_key() { return static_cast<char>(frontend_.wait_key().character); }

void Keyboard::space_bar_wait() {
    while (poll() != " ") {
    }
}

bool Keyboard::space_bar_or_escape_wait() {
    for (;;) {
        std::string key = poll();
        if (key == " ") return true;
        if (key == "\x1b") return false;
    }
}

}  // namespace vm
