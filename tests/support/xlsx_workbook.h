#pragma once
// A spreadsheet (XLSX) read back as a teacher's spreadsheet program reads
// it: unzip extracts its parts, and the sheets' XML gives each sheet's name,
// its frozen rows and its cells, text or number.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vm::test {

struct XlsxCell {
    std::string text;       // a text cell's text, or a number cell's stored number as written
    bool number = false;
    int style = 0;          // the cell's format, by its index in the workbook's styles
};

struct XlsxSheet {
    std::string name;
    int frozen_rows = 0;  // rows kept in view above the pane
    // By row and column, both from 1.
    std::map<int, std::map<int, XlsxCell>> cells;

    const XlsxCell& at(int row, int column) const { return cells.at(row).at(column); }
    // The number format of a cell's style ("0.00\" mm\""), from the workbook's styles.
    std::string format_of(int row, int column) const;
    std::vector<std::string> number_formats;  // by style index
    std::vector<bool> filled;                 // by style index: a solid fill (marked cells)
};

std::vector<XlsxSheet> read_xlsx(const std::filesystem::path& workbook);

}  // namespace vm::test
