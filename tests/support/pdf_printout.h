#pragma once
// A printout's PDF as a teacher's viewer shows it, read back with poppler's
// pdfinfo and pdftotext: its sheets and the text on each, column for column
// in the printer's 80 columns.
#include <filesystem>
#include <string>
#include <vector>

namespace vm::test {

// A page's lines without trailing blanks, from its first text to its last:
// pdftotext reads a page from its first text on.
using PageLines = std::vector<std::string>;

struct PdfPrintout {
    int pages = 0;
    std::string page_size;  // as pdfinfo gives it: "595.276 x 841.89 pts (A4)"
    std::vector<PageLines> text;
};

PdfPrintout read_pdf_printout(const std::filesystem::path& pdf);

// A printer job's text as its pages hold it: its lines without their line
// ends and trailing blanks, a form feed ending a page (and nothing printed
// after the last form feed making no page), each page from its first text
// to its last.
std::vector<PageLines> job_pages(const std::string& job);

// The text of one page (from 1) as pdftotext lays it out.
std::string pdf_page_text(const std::filesystem::path& pdf, int page);

// The fonts pdffonts lists, and those of them that are not embedded.
struct PdfFonts {
    std::vector<std::string> all;
    std::vector<std::string> not_embedded;
};
PdfFonts pdf_fonts(const std::filesystem::path& pdf);

// Every PDF in the folder, by name.
std::vector<std::filesystem::path> pdf_files(const std::filesystem::path& folder);

// What the command printed; an exception with it when the command fails.
std::string command_output(const std::string& command);

}  // namespace vm::test
