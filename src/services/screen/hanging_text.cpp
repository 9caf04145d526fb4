/*
 * Breaks text into words and fills lines greedily, with a running column, counted in UTF-8
 * characters instead of bytes, deciding when the next word needs a new line.
 */
#include "services/screen/hanging_text.h"

#include <vector>

namespace vm {
namespace {

// The views point into the caller's text, which must outlive them; runs of blanks yield no empty
// words.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        size_t start = text.find_first_not_of(" \n");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        size_t end = text.find_first_of(" \n");
        words.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return words;
}

}  // namespace

size_t columns_of(std::string_view text) {
    size_t columns = 0;
    // Skips continuation bytes (10xxxxxx): é is C3 A9, and only C3 counts.
    for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

std::string hanging_text(std::string_view lead, std::string_view text, const HangingLayout& layout) {
    const size_t indent = columns_of(layout.prefix) + layout.lead_width;
    std::string out(layout.prefix);
    out += lead;
    size_t column = columns_of(out);
    bool line_has_words = false;
    auto new_line = [&] {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\n";
        out += layout.prefix;
        out += std::string(layout.lead_width, ' ');
        column = indent;
        line_has_words = false;
    };
    // At least one blank must follow the lead: with no prefix and lead_width 10, nine columns
    // stay, ten break. This also keeps the unsigned indent - column from wrapping.
    if (column + 1 > indent && !lead.empty()) new_line();  // a lead that fills its column
    out += std::string(indent - column, ' ');
    column = indent;
    for (std::string_view word : words_of(text)) {
        size_t needed = columns_of(word) + (line_has_words ? 1 : 0);
        // The first word of a line is placed unchecked, since a fresh line would give an overlong
        // one no more room.
        if (line_has_words && column + needed > layout.width) {
            new_line();
            needed = columns_of(word);
        }
        if (line_has_words) out += ' ';
        out += word;
        column += needed;
        line_has_words = true;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
}

}  // namespace vm
