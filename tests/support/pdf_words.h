#pragma once
// The words of a PDF where pdftotext -bbox places them, page by page, and
// what a reader would see wrong in their layout.
#include <filesystem>
#include <string>
#include <vector>

namespace vm::test {

struct PdfWord {
    double x0, y0, x1, y1;  // points from the page's top left
    std::string text;
};

struct PdfWordPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

std::vector<PdfWordPage> pdf_words(const std::filesystem::path& pdf);

// Every two words on one line that cover each other by more than half a
// point, and every word that reaches past the page's edge, said as
// "page 4: "a" and "b" overlap by 3 pt"; none for a sound layout.
std::vector<std::string> layout_faults(const std::vector<PdfWordPage>& pages);

}  // namespace vm::test
