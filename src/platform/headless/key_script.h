#pragma once
// Key scripts of the headless runner: UTF-8 text in which every character is
// one key press, line ends are skipped and "<...>" opens a token (<enter>,
// <up>, <f1>, <lt>, <wait N>, <snap NAME>, <# comment> ...), the mouse
// included (<mouse X Y>, <press>, <release>, <click>, each of the last three
// with an optional X Y to move to first), and expectations of the screen
// (<expect TEXT>, <expect-not TEXT>) that end the run when they are not met.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "services/frontend.h"

namespace vm {

struct ScriptItem {
    enum class Kind { Key, Wait, Snap, Pointer, Expect };
    Kind kind = Kind::Key;
    KeyPress key;
    long wait_ticks = 0;
    std::string snap_name;  // and an expectation's text
    PointerEvent pointer{};
    bool expect_shown = true;  // <expect TEXT>; false for <expect-not TEXT>
    int line = 0;              // of the script, for an expectation's message
};

// The exit status of a run whose key script expected another screen.
constexpr int kExpectationFailedStatus = 3;

class KeyScriptError : public std::runtime_error {
public:
    KeyScriptError(int line, int column, const std::string& what);
    int line;
    int column;
};

// Parses a script that may arrive in pieces; items are available as soon as
// they are complete.
class KeyScriptParser {
public:
    void feed(std::string_view bytes);
    // End of input: an unfinished token or character is an error.
    void finish();
    std::deque<ScriptItem>& items() { return items_; }

private:
    void parse_available(bool at_end);
    bool next_char(size_t& pos, char32_t& c, bool at_end) const;
    void take_token(const std::string& body, int line, int column);
    // <mouse X Y>, <press [X Y]>, <release [X Y]>, <click [X Y]>; false for any other word.
    bool take_mouse_token(const std::string& word, const std::string& argument, int line, int column);
    void push_pointer(PointerEvent::Kind kind);

    std::string pending_;
    // How far an unfinished token at the start of pending_ has been searched for its end.
    size_t searched_to_ = 0;
    std::deque<ScriptItem> items_;
    int line_ = 1;
    int column_ = 1;
    // Where the mouse was last moved to: a press or release without a place happens there.
    int mouse_x_ = 0;
    int mouse_y_ = 0;
};

// The whole script at once (a file).
std::deque<ScriptItem> parse_key_script(std::string_view text);

}  // namespace vm
