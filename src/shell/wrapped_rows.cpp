/*
 * Fills rows greedily in one pass: words gather in a row until the next one no longer fits, and a
 * run of spaces between words shrinks to one.
 */
#include "shell/wrapped_rows.h"

#include <algorithm>

namespace vm {

std::vector<std::string> wrapped_rows(const std::string& line, size_t width) {
    size_t indent = line.find_first_not_of(' ');
    // An empty or blank line still takes one row.
    if (indent == std::string::npos) return {""};
    indent = std::min(indent, width / 2);
    std::vector<std::string> rows;
    std::string row = line.substr(0, indent);
    size_t at = indent;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? line.size() : end + 1;
        if (word.empty()) continue;
        bool row_has_words = row.size() > indent;
        if (row_has_words && row.size() + 1 + word.size() > width) {
            rows.push_back(row);
            row = std::string(indent, ' ');
            row_has_words = false;
        }
        if (row_has_words) row += ' ';
        // Only a bare indent gets here with a word too long. The halved indent leaves room for any
        // width from 1 up: width 10 and indent 2 cut 12 letters into 8 and 4.
        while (row.size() + word.size() > width) {
            size_t room = width - row.size();
            rows.push_back(row + word.substr(0, room));
            word.erase(0, room);
            row = std::string(indent, ' ');
        }
        row += word;
    }
    rows.push_back(row);
    return rows;
}

}  // namespace vm
