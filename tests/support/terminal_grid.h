#pragma once
// The screen of a terminal as the bytes a program wrote to it leave it: just
// enough of a terminal for tests (cursor positioning, erasing, text).
#include <string>
#include <string_view>
#include <vector>

namespace vm::test {

class TerminalGrid {
public:
    TerminalGrid(int rows = 25, int columns = 80);

    void feed(std::string_view bytes);
    // The text at 1-based row and column, `length` characters, UTF-8.
    std::string text_at(int row, int column, int length) const;
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }

private:
    void escape(std::string_view parameters, char command);
    void put(const std::string& character);

    std::vector<std::vector<std::string>> cells_;
    int row_ = 1;
    int column_ = 1;
    std::string pending_;
};

}  // namespace vm::test
