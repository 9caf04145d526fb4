/*
 * Turns key presses into strings that callers compare, and tells the front end what kind of answer
 * is awaited. Both polls share one conversion, and the space bar waits loop on poll.
 */
#include "services/input/keyboard.h"

namespace vm {

namespace {

std::string key_text(const std::optional<KeyPress>& key) {
    if (!key) return "";
    // Built from a list of characters, as a plain literal starting with character 0 would give an
    // empty string.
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

// Keeps the request in force before replacing it, so that nested ones unwind in order: a SpaceBar
// wait inside a Code entry gives Code back.
Keyboard::Asking::Asking(Keyboard& keyboard, vm::Asking what) : keyboard_(keyboard), before_(keyboard.asking_) {
    keyboard_.asking_ = what;
    keyboard_.frontend_.asking(what);
}

Keyboard::Asking::~Asking() {
    keyboard_.asking_ = before_;
    keyboard_.frontend_.asking(before_);
}

void Keyboard::space_bar_wait() {
    Asking asking(*this, vm::Asking::SpaceBar);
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
