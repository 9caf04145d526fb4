#pragma once
// A printer job laid out on paper, as an 80-column printer puts the bytes
// down: carriage return back to the first column, line feed to the next
// line, form feed to the top of the next sheet, a full line going on at the
// start of the next, and a full sheet going on on the next. Other control
// codes print nothing.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr int kPrinterPageColumns = 80;
inline constexpr int kPrinterPageLines = 64;  // 6 lines to the inch, within an A4 sheet's margins

// One sheet: its lines from the top, each the code-page-437 characters from
// the first column on, blank where nothing was printed.
using PrinterPage = std::vector<std::string>;

// Every sheet the job uses: one for each form feed, and the part after the
// last form feed only when something is printed there; at least one.
std::vector<PrinterPage> printer_pages(std::string_view job);

}  // namespace vm
