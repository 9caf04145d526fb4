/*
 * Turns a job's bytes into PDF bytes: printer_pages() splits them into pages of cells, and each
 * page becomes one A4 sheet whose lines are drawn as UTF-8 text. The document is local, so a throw
 * on the way frees it, and a failed drawing call surfaces at the latest in document.bytes().
 */
#include "services/printer/pdf_printout.h"

#include <hpdf.h>

#include "services/printer/pdf_document.h"
#include "services/printer/pdf_fonts.h"
#include "services/printer/printer_pages.h"
#include "services/screen/cp437.h"

namespace vm {
namespace {

constexpr float kPointsPerMm = 72 / 25.4f;
constexpr float kSideMargin = 15 * kPointsPerMm;
constexpr float kLineHeight = 12;  // 6 lines to the inch
constexpr float kBaselineAboveCell = 0.25f * kLineHeight;

// Where the cells of a sheet lie: column 0 and line 0 at the top left. Every
// character of a monospace font is one cell wide, so a line is one text.
class Sheet {
public:
    Sheet(HPDF_Page page, HPDF_Font mono) : page_(page), mono_(mono) {
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        float width = HPDF_Page_GetWidth(page);
        float cell_width = (width - 2 * kSideMargin) / kPrinterPageColumns;
        const char one_cell[] = "M";
        float advance = HPDF_Font_TextWidth(mono, reinterpret_cast<const HPDF_BYTE*>(one_cell), 1).width / 1000.0f;
        // The advance is a fraction of the font size, so this division gives the size at which one
        // character fills its cell: 80 columns on a sheet 595.3 points wide make cells of (595.3 -
        // 85.0) / 80, about 6.38 points.
        font_size_ = cell_width / advance;
        top_ = (HPDF_Page_GetHeight(page) + kPrinterPageLines * kLineHeight) / 2;
    }

    void draw_line(int line, const std::string& cells) {
        std::string utf8 = cp437_to_utf8(cells);
        while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
        if (utf8.empty()) return;
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, mono_, font_size_);
        HPDF_Page_TextOut(page_, kSideMargin, top_ - (line + 1) * kLineHeight + kBaselineAboveCell, utf8.c_str());
        HPDF_Page_EndText(page_);
    }

private:
    HPDF_Page page_;
    HPDF_Font mono_;
    float font_size_, top_;
};

}  // namespace

std::string pdf_printout(std::string_view job, std::string_view title) {
    PdfDocument document;
    HPDF_Doc pdf = document.get();
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "velmorante");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, std::string(title).c_str());
    HPDF_Font mono = embedded_font(pdf, PdfFont::Mono);
    for (const PrinterPage& page : printer_pages(job)) {
        Sheet sheet(HPDF_AddPage(pdf), mono);
        for (size_t line = 0; line < page.size(); ++line) sheet.draw_line(static_cast<int>(line), page[line]);
    }
    return document.bytes();
}

}  // namespace vm
