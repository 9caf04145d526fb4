/*
 * Turns the bytes of a key script into a queue of items for the headless front end to carry out.
 * Fed bytes gather in pending_; parse_available takes complete characters and tokens off its front
 * and leaves an unfinished one for the next call, so input may be cut anywhere. A character
 * becomes one key through CP437, while take_token may queue several items, or none for a comment.
 * finish must come last, since only then is an incomplete ending an error.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "services/screen/cp437.h"

namespace vm {
namespace {

// A key without a character has 0 first and its code second; names are lower-case here because
// take_token lowers the word before searching.
const std::map<std::string, KeyPress>& named_keys() {
    static const std::map<std::string, KeyPress> keys = [] {
        std::map<std::string, KeyPress> k = {
            {"space", {' ', 0}}, {"enter", {13, 0}}, {"bs", {8, 0}},     {"esc", {27, 0}},
            {"tab", {9, 0}},     {"lt", {'<', 0}},   {"up", {0, 72}},    {"down", {0, 80}},
            {"left", {0, 75}},   {"right", {0, 77}}, {"home", {0, 71}},  {"end", {0, 79}},
            {"pgup", {0, 73}},   {"pgdn", {0, 81}},  {"ins", {0, 82}},   {"del", {0, 83}},
            {"f11", {0, 133}},   {"f12", {0, 134}},
        };
        // 58 + f gives 59 for f1 up to 68 for f10; f11 and f12 do not continue that run and stand
        // in the table.
        for (int f = 1; f <= 10; ++f) k["f" + std::to_string(f)] = KeyPress{0, static_cast<uint8_t>(58 + f)};
        return k;
    }();
    return keys;
}

bool valid_snap_name(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// The largest picture: 640 × 200 pixels.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 200;

// "X Y", two whole numbers inside the largest picture.
bool read_place(const std::string& argument, int& x, int& y) {
    size_t blank = argument.find(' ');
    if (blank == std::string::npos) return false;
    std::string xs = argument.substr(0, blank);
    std::string ys = argument.substr(blank + 1);
    // At most three digits keep std::stoi in range, and a third number fails here: in "10 20 30"
    // the second part is "20 30", whose blank is no digit.
    for (const std::string* s : {&xs, &ys})
        if (s->empty() || s->size() > 3 || s->find_first_not_of("0123456789") != std::string::npos) return false;
    x = std::stoi(xs);
    y = std::stoi(ys);
    return x < kPictureWidth && y < kPictureHeight;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

KeyScriptError::KeyScriptError(int l, int c, const std::string& what)
    : std::runtime_error("key script, line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + what),
      line(l),
      column(c) {}

void KeyScriptParser::feed(std::string_view bytes) {
    pending_.append(bytes);
    parse_available(false);
}

void KeyScriptParser::finish() {
    parse_available(true);
    // An incomplete character has already thrown by now, so what is left is a token without its
    // '>', and line_ and column_ point at its '<'.
    if (!pending_.empty()) throw KeyScriptError(line_, column_, "the script ends inside a token");
}

// Decodes one UTF-8 character at pos; false when it is not complete yet.
bool KeyScriptParser::next_char(size_t& pos, char32_t& c, bool at_end) const {
    auto b = static_cast<unsigned char>(pending_[pos]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a continuation byte or an
    // invalid lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) throw KeyScriptError(line_, column_, "not UTF-8 text");
    if (pos + extra >= pending_.size() && extra > 0) {
        if (at_end) throw KeyScriptError(line_, column_, "not UTF-8 text");
        return false;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, then 3 << 6 | 29 gives
    // E9, which is é.
    c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        auto cont = static_cast<unsigned char>(pending_[pos + i]);
        if ((cont & 0xC0) != 0x80) throw KeyScriptError(line_, column_, "not UTF-8 text");
        c = (c << 6) | (cont & 0x3F);
    }
    pos += extra + 1;
    return true;
}

void KeyScriptParser::parse_available(bool at_end) {
    size_t pos = 0;
    while (pos < pending_.size()) {
        char c0 = pending_[pos];
        if (c0 == '\n') {
            ++pos, ++line_, column_ = 1;
            continue;
        }
        if (c0 == '\r') {
            ++pos;
            continue;
        }
        if (c0 == '<') {
            // Only as far as the token's end: every byte of the script is looked at once,
            // however long its line, and a token arriving in pieces is not searched again.
            size_t close = pending_.find_first_of(">\n", std::max(pos + 1, searched_to_));
            if (close == std::string::npos) {  // wait for the rest of the token
                // For "ab<wa" this is 5, and 3 after the two characters are erased, where the
                // search goes on when more bytes arrive.
                searched_to_ = pending_.size();
                break;
            }
            if (pending_[close] == '\n') throw KeyScriptError(line_, column_, "a token must end on its line");
            // A value left here would fall behind pos, and the subtraction after the loop would
            // wrap around.
            searched_to_ = 0;
            std::string body = pending_.substr(pos + 1, close - pos - 1);
            take_token(body, line_, column_);
            column_ += static_cast<int>(close - pos + 1);
            pos = close + 1;
            continue;
        }
        char32_t c = 0;
        if (!next_char(pos, c, at_end)) break;
        auto code = unicode_to_cp437(c);
        // Code 0 is refused because a key with 0 first means one without a character.
        if (!code || *code == 0) throw KeyScriptError(line_, column_, "a character no key can type");
        items_.push_back(ScriptItem{ScriptItem::Kind::Key, KeyPress{*code, 0}, 0, {}});
        column_ += 1;
    }
    pending_.erase(0, pos);
    if (searched_to_ > 0) searched_to_ -= pos;
}

void KeyScriptParser::take_token(const std::string& body, int line, int column) {
    if (!body.empty() && body[0] == '#') return;
    std::string word = body.substr(0, body.find(' '));
    // Only the first blank separates: the argument keeps its case and any further blanks, which
    // matters for an expected text.
    std::string argument = word.size() < body.size() ? body.substr(word.size() + 1) : "";
    std::string name = lower(word);
    if (name == "wait") {
        // Nine digits, at most 999999999, fit even a 32-bit long, so std::stol cannot overflow.
        if (argument.empty() || argument.size() > 9 ||
            argument.find_first_not_of("0123456789") != std::string::npos)
            throw KeyScriptError(line, column, "<wait N> needs a whole number of clock steps");
        items_.push_back(ScriptItem{ScriptItem::Kind::Wait, {}, std::stol(argument), {}});
        return;
    }
    if (name == "snap") {
        if (!valid_snap_name(argument))
            throw KeyScriptError(line, column, "<snap NAME> needs a name of letters, digits, '.', '_' or '-'");
        items_.push_back(ScriptItem{ScriptItem::Kind::Snap, {}, 0, argument});
        return;
    }
    if (name == "expect" || name == "expect-not") {
        // An empty text would be found in any row, so the expectation would test nothing.
        if (argument.empty()) throw KeyScriptError(line, column, "<" + name + " TEXT> needs a text");
        ScriptItem item;
        item.kind = ScriptItem::Kind::Expect;
        item.snap_name = argument;
        item.expect_shown = name == "expect";
        item.line = line;
        items_.push_back(item);
        return;
    }
    if (take_mouse_token(name, argument, line, column)) return;
    auto it = named_keys().find(name);
    // word != body catches a trailing blank: "<up >" has an empty argument, yet its word is
    // shorter than its body.
    if (it == named_keys().end() || !argument.empty() || word != body)
        throw KeyScriptError(line, column, "unknown token <" + body + ">");
    items_.push_back(ScriptItem{ScriptItem::Kind::Key, it->second, 0, {}});
}

bool KeyScriptParser::take_mouse_token(const std::string& word, const std::string& argument, int line, int column) {
    bool move = word == "mouse";
    if (!move && word != "press" && word != "release" && word != "click") return false;
    // <click 10 20> queues Move, Press and Release at 10, 20; a bare <click> queues the last two
    // at the remembered place.
    if (move || !argument.empty()) {
        if (!read_place(argument, mouse_x_, mouse_y_))
            throw KeyScriptError(line, column, "<" + word + (move ? " X Y>" : " [X Y]>") +
                                                   " needs a place of two whole numbers, x 0-639 and y 0-199");
        push_pointer(PointerEvent::Kind::Move);
    }
    if (word == "press" || word == "click") push_pointer(PointerEvent::Kind::Press);
    if (word == "release" || word == "click") push_pointer(PointerEvent::Kind::Release);
    return true;
}

void KeyScriptParser::push_pointer(PointerEvent::Kind kind) {
    ScriptItem item;
    item.kind = ScriptItem::Kind::Pointer;
    item.pointer = {kind, mouse_x_, mouse_y_};
    items_.push_back(item);
}

std::deque<ScriptItem> parse_key_script(std::string_view text) {
    KeyScriptParser parser;
    parser.feed(text);
    parser.finish();
    // items() returns a reference, so without std::move the whole queue would be copied.
    return std::move(parser.items());
}

}  // namespace vm
