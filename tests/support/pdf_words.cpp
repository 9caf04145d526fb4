/*
 * Reads the word boxes pdftotext prints for a PDF and looks for boxes that collide or leave their
 * page. The first step runs the command and parses its output line by line; the second does
 * nothing but arithmetic on the result, so it works as well on pages built by hand.
 */
#include "support/pdf_words.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {

std::vector<PdfWordPage> pdf_words(const std::filesystem::path& pdf) {
    std::string boxes = command_output("pdftotext -q -bbox " + shell_quote(pdf.string()) + " -");
    std::regex page_pattern(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    std::regex word_pattern(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWordPage> pages;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        // A word goes to the page opened last, and one before the first page line is dropped. Its
        // text stays as the markup has it, so an ampersand remains &amp;.
        std::smatch m;
        if (std::regex_search(line, m, page_pattern)) pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (!pages.empty() && std::regex_search(line, m, word_pattern))
            pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return pages;
}

std::vector<std::string> layout_faults(const std::vector<PdfWordPage>& pages) {
    std::vector<std::string> faults;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<PdfWord>& words = pages[p].words;
        std::string page = "page " + std::to_string(p + 1) + ": ";
        for (size_t i = 0; i < words.size(); ++i) {
            const PdfWord& a = words[i];
            if (a.x0 < 0 || a.y0 < 0 || a.x1 > pages[p].width || a.y1 > pages[p].height)
                faults.push_back(page + "\"" + a.text + "\" reaches past the page's edge");
            for (size_t j = i + 1; j < words.size(); ++j) {
                const PdfWord& b = words[j];
                double shared_height = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                // Boxes from y 100 to 112 and 104 to 116 share 8 of 12 points, more than half, so
                // they count as one line; 108 to 120 would share 4 and not count.
                bool one_line = shared_height > 0.5 * std::min(a.y1 - a.y0, b.y1 - b.y0);
                double shared_width = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                // A gap between the words makes the shared width negative.
                if (one_line && shared_width > 0.5)
                    faults.push_back(page + "\"" + a.text + "\" and \"" + b.text + "\" overlap by " +
                                     std::to_string(shared_width) + " pt");
            }
        }
    }
    return faults;
}

}  // namespace vm::test
