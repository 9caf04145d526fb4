#include "services/printer/pdf_printout.h"

#include <hpdf.h>

#include "services/printer/pdf_document.h"
#include "services/printer/printer_glyphs.h"
#include "services/printer/printer_pages.h"

namespace vm {
namespace {

constexpr float kPointsPerMm = 72 / 25.4f;
constexpr float kSideMargin = 15 * kPointsPerMm;
constexpr float kLineHeight = 12;  // 6 lines to the inch
constexpr float kBaselineAboveCell = 0.25f * kLineHeight;
constexpr float kCourierAdvance = 0.6f;  // of the font size, every Courier character
constexpr float kBoxLineWidth = 0.6f;

// Where the cells of a sheet lie: column 0 and line 0 at the top left.
class Sheet {
public:
    Sheet(HPDF_Page page, HPDF_Font courier, HPDF_Font symbol) : page_(page), courier_(courier), symbol_(symbol) {
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        float width = HPDF_Page_GetWidth(page);
        cell_width_ = (width - 2 * kSideMargin) / kPrinterPageColumns;
        font_size_ = cell_width_ / kCourierAdvance;
        top_ = (HPDF_Page_GetHeight(page) + kPrinterPageLines * kLineHeight) / 2;
    }

    void draw_line(int line, const std::string& cells) {
        std::string courier_text;
        for (size_t column = 0; column < cells.size(); ++column) {
            PrinterGlyph glyph = printer_glyph(static_cast<uint8_t>(cells[column]));
            bool in_courier = glyph.kind == PrinterGlyph::Kind::Courier;
            courier_text += in_courier ? static_cast<char>(glyph.code) : ' ';
            if (!in_courier) draw_glyph(glyph, static_cast<int>(column), line);
        }
        while (!courier_text.empty() && courier_text.back() == ' ') courier_text.pop_back();
        if (!courier_text.empty()) text(courier_, left(0), baseline(line), courier_text);
    }

private:
    float left(int column) const { return kSideMargin + column * cell_width_; }
    float bottom(int line) const { return top_ - (line + 1) * kLineHeight; }
    float baseline(int line) const { return bottom(line) + kBaselineAboveCell; }

    void text(HPDF_Font font, float x, float y, const std::string& characters) {
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, font, font_size_);
        HPDF_Page_TextOut(page_, x, y, characters.c_str());
        HPDF_Page_EndText(page_);
    }

    void draw_glyph(const PrinterGlyph& glyph, int column, int line) {
        switch (glyph.kind) {
        case PrinterGlyph::Kind::Symbol: {
            std::string character(1, static_cast<char>(glyph.code));
            float width = HPDF_Font_TextWidth(symbol_, reinterpret_cast<const HPDF_BYTE*>(character.data()), 1).width *
                          font_size_ / 1000;
            text(symbol_, left(column) + (cell_width_ - width) / 2, baseline(line), character);
            break;
        }
        case PrinterGlyph::Kind::Box: box(glyph.arms, column, line); break;
        case PrinterGlyph::Kind::Block: block(glyph.fill, column, line); break;
        case PrinterGlyph::Kind::Courier:
        case PrinterGlyph::Kind::Nothing: break;
        }
    }

    // Each arm runs from near the cell's centre to its edge, a double arm as
    // two lines a gap each side of the centre line. Where an arm's lines
    // start makes them meet the lines across them as the character shows.
    void box(const BoxArms& arms, int column, int line) {
        struct Arm {
            int kind;
            float ux, uy;               // towards the arm's edge
            int opposite, minus, plus;  // the arms across from it and either side of it
            float length;               // from the centre to the edge
        };
        float half_width = cell_width_ / 2, half_height = kLineHeight / 2;
        const Arm all[] = {
            {arms.left, -1, 0, arms.right, arms.down, arms.up, half_width},
            {arms.right, 1, 0, arms.left, arms.down, arms.up, half_width},
            {arms.down, 0, -1, arms.up, arms.left, arms.right, half_height},
            {arms.up, 0, 1, arms.down, arms.left, arms.right, half_height},
        };
        float cx = left(column) + half_width, cy = bottom(line) + half_height;
        float gap = cell_width_ / 6;
        HPDF_Page_SetLineWidth(page_, kBoxLineWidth);
        for (const Arm& arm : all) {
            float vx = arm.uy != 0 ? 1 : 0, vy = arm.ux != 0 ? 1 : 0;  // across the arm
            auto draw = [&](float start, float offset) {
                float ox = cx + vx * offset, oy = cy + vy * offset;
                HPDF_Page_MoveTo(page_, ox + arm.ux * start * gap, oy + arm.uy * start * gap);
                HPDF_Page_LineTo(page_, ox + arm.ux * arm.length, oy + arm.uy * arm.length);
            };
            if (arm.kind == 1) draw(single_start(arm.opposite, arm.minus, arm.plus), 0);
            if (arm.kind == 2) {
                draw(double_start(arm.minus, arm.plus), -gap);
                draw(double_start(arm.plus, arm.minus), gap);
            }
        }
        HPDF_Page_Stroke(page_);
    }

    // In gaps from the centre: a single arm crosses double lines that run
    // on both sides (or stops at the nearer when it is alone) and reaches
    // the farther of double lines that end at it.
    static float single_start(int opposite, int minus, int plus) {
        if (minus == 2 && plus == 2) return opposite != 0 ? 0 : 1;
        if (minus == 2 || plus == 2) return -1;
        return 0;
    }
    // A line of a double arm stops at the nearer line of a double arm on its
    // side, meets a single line at the centre, and otherwise runs on to the
    // farther line of what lies across.
    static float double_start(int this_side, int other_side) {
        if (this_side == 2) return 1;
        if (this_side == 1 || other_side == 1) return 0;
        return -1;
    }

    void block(const BlockFill& fill, int column, int line) {
        HPDF_Page_SetGrayFill(page_, 1 - fill.darkness);
        HPDF_Page_Rectangle(page_, left(column) + fill.left * cell_width_, bottom(line) + fill.bottom * kLineHeight,
                            (fill.right - fill.left) * cell_width_, (fill.top - fill.bottom) * kLineHeight);
        HPDF_Page_Fill(page_);
        HPDF_Page_SetGrayFill(page_, 0);
    }

    HPDF_Page page_;
    HPDF_Font courier_, symbol_;
    float cell_width_, font_size_, top_;
};

}  // namespace

std::string pdf_printout(std::string_view job, std::string_view title) {
    PdfDocument document;
    HPDF_Doc pdf = document.get();
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "velmorante");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, std::string(title).c_str());
    HPDF_Font courier = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    HPDF_Font symbol = HPDF_GetFont(pdf, "Symbol", nullptr);
    for (const PrinterPage& page : printer_pages(job)) {
        Sheet sheet(HPDF_AddPage(pdf), courier, symbol);
        for (size_t line = 0; line < page.size(); ++line) sheet.draw_line(static_cast<int>(line), page[line]);
    }
    return document.bytes();
}

}  // namespace vm
