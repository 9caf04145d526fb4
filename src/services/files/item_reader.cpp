/*
 * Cuts a file's bytes into number and text items behind one moving position. number() and text()
 * share a path: skip to the next item, take its characters, then step over the separator, so that
 * the next call starts at the following item. Calls of both kinds may be mixed, because the
 * position is all that carries over.
 */
#include "services/files/item_reader.h"

#include "services/numbers/decimal_parse.h"

namespace vm {
namespace {

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool ends_number(char c) { return c == ' ' || c == ',' || is_line_end(c); }
bool ends_text(char c) { return c == ',' || is_line_end(c); }
bool is_quote(char c) { return c == '"'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float leading_number(const std::string& text) {
    // The longest prefix of the form [sign] digits [. digits] [E [sign] digits].
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t start = i;
    size_t digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i) ++digits;
    // Digits on both sides of the point count together, so ".5" is a number while "-" or "." gives
    // 0.
    if (digits == 0) return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent joins only with a digit of its own: "2E+x" stops before the E and gives 2.
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) ++j;
            end = j;
        }
    }
    float value = nearest_float(text.substr(start, end - start));
    return negative ? -value : value;
}

bool ItemReader::skip_to_item() {
    while (!at_end() && (peek() == ' ' || is_line_end(peek()))) ++position_;
    return !at_end();
}

std::string ItemReader::take_until(bool (*ends)(char)) {
    size_t start = position_;
    while (!at_end() && !ends(peek())) ++position_;
    return std::string(content_.begin() + static_cast<long>(start), content_.begin() + static_cast<long>(position_));
}

// After an item: blanks, then one comma or one line end, are part of it.
void ItemReader::skip_separator() {
    while (!at_end() && peek() == ' ') ++position_;
    if (at_end()) return;
    // One comma is taken, so in "a,,b" the second comma ends an empty text item, whereas blank
    // lines vanish in skip_to_item.
    if (peek() == ',') {
        ++position_;
    } else if (peek() == '\r') {
        ++position_;
        if (!at_end() && peek() == '\n') ++position_;
    } else if (peek() == '\n') {
        ++position_;
    }
}

std::optional<float> ItemReader::number() {
    if (!skip_to_item()) return std::nullopt;
    if (peek() == '%') {  // a number too wide for its picture: the mark, then the standard form
        ++position_;
        while (!at_end() && peek() == ' ') ++position_;
    }
    std::string item = take_until(ends_number);
    skip_separator();
    return leading_number(item);
}

std::optional<std::string> ItemReader::text() {
    if (!skip_to_item()) return std::nullopt;
    std::string item;
    if (is_quote(peek())) {
        ++position_;
        item = take_until(is_quote);
        // Without a closing quote the item runs to the end of the content, and there is no mark to
        // step over.
        if (!at_end()) ++position_;
    } else {
        item = take_until(ends_text);
    }
    skip_separator();
    return item;
}

}  // namespace vm
