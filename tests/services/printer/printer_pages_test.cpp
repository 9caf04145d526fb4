/*
 * Checks how printer_pages lays a job's bytes out as sheets of text lines, the way a printer would
 * move its head and paper. Short jobs with their expected sheets cover form feeds, wrapping and
 * overprinting; numbered lines then show where a full sheet breaks.
 */
#include "services/printer/printer_pages.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

std::string lines(int count, const std::string& text) {
    std::string job;
    for (int n = 1; n <= count; ++n) job += text + std::to_string(n) + "\r\n";
    return job;
}

TEST(PrinterPages, OneSheetForEachFormFeedAndForWhatIsPrintedAfterTheLast) {
    struct Case {
        const char* name;
        std::string job;
        std::vector<PrinterPage> pages;
    };
    // The line end after a form feed already belongs to the new sheet, so B lands on its second
    // line; with nothing printed after it, no sheet is added. In the overprinting case the lone
    // carriage return goes back to the first column, four blanks pass over maat, and # lands in
    // the fifth.
    const Case cases[] = {
        {"no form feed", "Leerlinggegevens :\r\n\r\nNaam : BOS\r\n", {{"Leerlinggegevens :", "", "Naam : BOS"}}},
        {"a form feed at the end", "     Klas : _____\r\n\f\r\n", {{"     Klas : _____"}}},
        {"text after the form feed", "A\r\n\f\r\nB\r\n", {{"A"}, {"", "B"}}},
        {"an empty sheet between", "A\r\n\f\f\r\nB\r\n", {{"A"}, {}, {"", "B"}}},
        {"nothing printed at all", "\r\n\r\n", {{}}},
        {"a full line goes on", std::string(81, 'e') + "\r\n", {{std::string(80, 'e'), "e"}}},
        {"a blank does not wipe out", "maat\r    #\r\n", {{"maat#"}}},
        {"control codes print nothing", "a\x07\tbc\x7F\r\n", {{"abc"}}},
        {"code page 437 kept", "\xC9\xCD\xBB \x82\r\n", {{"\xC9\xCD\xBB \x82"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(printer_pages(c.job), c.pages) << c.name;
}

TEST(PrinterPages, ASheetFullOfLinesGoesOnOnTheNext) {
    std::vector<PrinterPage> pages = printer_pages(lines(kPrinterPageLines + 10, "Naam : "));
    ASSERT_EQ(pages.size(), 2u);
    // Of the 74 lines, 64 fill the first sheet and 65 to 74 make the ten on the second.
    EXPECT_EQ(pages[0].size(), static_cast<size_t>(kPrinterPageLines));
    EXPECT_EQ(pages[0].back(), "Naam : 64");
    EXPECT_EQ(pages[1].front(), "Naam : 65");
    EXPECT_EQ(pages[1].size(), 10u);
    EXPECT_EQ(printer_pages(lines(kPrinterPageLines, "x")).size(), 1u) << "the sheet is full, nothing follows";
}

}  // namespace
}  // namespace vm
