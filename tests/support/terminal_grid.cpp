/*
 * Turns a byte stream into a grid of cells, each holding one character as UTF-8, and a 1-based
 * cursor. Bytes are queued first; complete characters and escape sequences are then taken off the
 * front to fill cells, erase them or move the cursor. An incomplete tail stays queued for the next
 * call, so output may arrive in pieces cut anywhere.
 */
#include "support/terminal_grid.h"

#include <algorithm>
#include <cstdlib>

namespace vm::test {

TerminalGrid::TerminalGrid(int rows, int columns)
    : cells_(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(columns), " ")) {}

void TerminalGrid::feed(std::string_view bytes) {
    pending_ += bytes;
    size_t i = 0;
    while (i < pending_.size()) {
        auto b = static_cast<unsigned char>(pending_[i]);
        if (b == 0x1B) {  // ESC [ parameters command
            if (i + 1 >= pending_.size()) break;
            // The search starts past the bracket, which itself lies in the range 0x40 to 0x7E that
            // ends a sequence. For ESC [5;10H it stops at H, with "5;10" as the parameters.
            size_t end = i + 2;
            while (end < pending_.size() && !(pending_[end] >= 0x40 && pending_[end] <= 0x7E)) ++end;
            if (end >= pending_.size()) break;
            escape(std::string_view(pending_).substr(i + 2, end - i - 2), pending_[end]);
            i = end + 1;
        } else if (b == '\r') {
            column_ = 1;
            ++i;
        } else if (b == '\n') {
            row_ = std::min<int>(row_ + 1, static_cast<int>(cells_.size()));
            ++i;
        } else if (b < 0x20) {
            ++i;
        } else {
            // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes.
            size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
            if (i + n > pending_.size()) break;
            put(pending_.substr(i, n));
            i += n;
        }
    }
    pending_.erase(0, i);
}

void TerminalGrid::escape(std::string_view parameters, char command) {
    if (!parameters.empty() && parameters[0] == '?') return;  // modes such as the cursor's visibility
    std::string p(parameters);
    int rows = static_cast<int>(cells_.size());
    int columns = static_cast<int>(cells_[0].size());
    if (command == 'H') {
        size_t semicolon = p.find(';');
        // atoi turns a missing number into 0, which becomes 1 below: a bare H goes to row 1,
        // column 1.
        int r = std::atoi(p.substr(0, semicolon).c_str());
        int c = semicolon == std::string::npos ? 1 : std::atoi(p.substr(semicolon + 1).c_str());
        row_ = std::clamp(r == 0 ? 1 : r, 1, rows);
        column_ = std::clamp(c == 0 ? 1 : c, 1, columns);
    } else if (command == 'J' && p == "2") {
        for (auto& row : cells_) std::fill(row.begin(), row.end(), " ");
    } else if (command == 'K') {
        auto& row = cells_[static_cast<size_t>(row_ - 1)];
        std::fill(row.begin() + (column_ - 1), row.end(), " ");
    }
}

void TerminalGrid::put(const std::string& character) {
    int columns = static_cast<int>(cells_[0].size());
    // The column may rest one past the last; further characters are dropped there, not wrapped,
    // and erasing to the row's end touches no cell.
    if (column_ > columns) return;
    cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] = character;
    ++column_;
}

std::string TerminalGrid::text_at(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += cells_.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(c - 1));
    return out;
}

}  // namespace vm::test
