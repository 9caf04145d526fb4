#pragma once
// Key scripts of the headless runner: UTF-8 text in which every character is
// one key press, line ends are skipped and "<...>" opens a token (<enter>,
// <up>, <f1>, <lt>, <wait N>, <snap NAME>, <# comment> ...).
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "services/frontend.h"

namespace vm {

struct ScriptItem {
    enum class Kind { Key, Wait, Snap };
    Kind kind = Kind::Key;
    KeyPress key;
    long wait_ticks = 0;
    std::string snap_name;
};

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

    std::string pending_;
    // How far an unfinished token at the start of pending_ has been searched for its end.
    size_t searched_to_ = 0;
    std::deque<ScriptItem> items_;
    int line_ = 1;
    int column_ = 1;
};

// The whole script at once (a file).
std::deque<ScriptItem> parse_key_script(std::string_view text);

}  // namespace vm
