/*
 * Reads printouts back as pages of text lines, from a PDF through poppler's command-line tools or
 * from a plain text print job. The tools run through one helper that throws when they fail. Both
 * kinds of pages are trimmed alike, losing trailing spaces and the blank lines at top and bottom
 * but keeping those in between, so that they can be compared.
 */
#include "support/pdf_printout.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "support/runner.h"

namespace vm::test {
namespace {

// The sheet's printing area: 15 mm in from the left edge of the A4 page,
// 80 columns across the width left between equal margins.
constexpr double kPageWidth = 595.276;
// In points, 72 to the inch: 15 mm is about 42.52, which leaves 510.24 for 80 columns of about
// 6.378 each.
constexpr double kMargin = 15 * 72 / 25.4;
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin) / 80;

void trim_right(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

void drop_blank_lines_around(PageLines& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
}

}  // namespace

std::string command_output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    // The pipe is released first so that it is closed just once, here, where the exit status can
    // be read; the deleter serves the case of an exception before this.
    if (pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed:\n" + out);
    return out;
}

PdfPrintout read_pdf_printout(const std::filesystem::path& pdf) {
    PdfPrintout printout;
    std::istringstream info(command_output("pdfinfo " + shell_quote(pdf.string())));
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("Pages:", 0) == 0) printout.pages = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0) printout.page_size = line.substr(line.find_first_not_of(' ', 10));
    }
    std::ostringstream extract;
    // The area starts at 42 and is 552 points wide, so it reaches 594, nearly the page's right
    // edge: text that runs past column 80 still shows up instead of being cut off.
    extract << "pdftotext -q -fixed " << kColumnWidth << " -x " << static_cast<int>(kMargin) << " -y 0 -W "
            << static_cast<int>(kPageWidth - kMargin) << " -H 842 " << shell_quote(pdf.string()) << " -";
    std::string text = command_output(extract.str());
    std::istringstream pages(text);
    // pdftotext ends each page with a form feed, so the last one yields no extra page. A blank
    // page stays as an empty entry and keeps the numbering right.
    for (std::string page; std::getline(pages, page, '\f');) {
        PageLines lines;
        std::istringstream in(page);
        for (std::string line; std::getline(in, line);) {
            trim_right(line);
            lines.push_back(line);
        }
        drop_blank_lines_around(lines);
        printout.text.push_back(lines);
    }
    return printout;
}

// The fonts follow the rule under pdffonts' heading (poppler's warnings may
// come before), one a line that ends "emb sub uni object-number
// generation"; its name comes first and its type may be two words.
PdfFonts pdf_fonts(const std::filesystem::path& pdf) {
    std::istringstream listing(command_output("pdffonts " + shell_quote(pdf.string())));
    PdfFonts fonts;
    bool listed = false;
    for (std::string line; std::getline(listing, line);) {
        if (!listed) {
            listed = line.rfind("-----", 0) == 0;
            continue;
        }
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.size() < 6) continue;
        fonts.all.push_back(words[0]);
        // Counted from the end because the type's word count varies: in "Mono CID TrueType
        // Identity-H yes yes yes 12 0" the fifth word from the end is the first "yes", the emb
        // column.
        if (words[words.size() - 5] != "yes") fonts.not_embedded.push_back(words[0]);
    }
    return fonts;
}

// Carriage returns are ignored, a newline ends a line and a form feed ends a page. "A\r\nB\f"
// gives one page with the lines A and B: the page opened behind the form feed has nothing printed
// on it and is dropped at the end.
std::vector<PageLines> job_pages(const std::string& job) {
    std::vector<PageLines> pages(1);
    std::string line;
    bool printed = false;  // on the last page
    for (char c : job) {
        if (c == '\r') continue;
        if (c == '\n' || c == '\f') {
            // A form feed right after a newline adds no empty line, but one after text ends that
            // line too.
            if (c == '\n' || !line.empty()) {
                trim_right(line);
                pages.back().push_back(line);
                printed = printed || !line.empty();
                line.clear();
            }
            if (c == '\f') {
                drop_blank_lines_around(pages.back());
                pages.emplace_back();
                printed = false;
            }
            continue;
        }
        line += c;
    }
    drop_blank_lines_around(pages.back());
    // Only the last page can go this way; blank pages in the middle stay, and an empty job still
    // gives one empty page.
    if (!printed && pages.size() > 1) pages.pop_back();
    return pages;
}

std::string pdf_page_text(const std::filesystem::path& pdf, int page) {
    return command_output("pdftotext -q -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                          shell_quote(pdf.string()) + " -");
}

std::vector<std::filesystem::path> pdf_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace vm::test
