/*
 * Draws text and simple shapes on one libharu page. Each drawing method sets the colour it needs
 * first, so the order of calls decides what covers what but not the colours. Text goes through the
 * same filter when it is measured and when it is drawn, so the widths fit what appears. paragraph
 * and title build on that and return the next baseline, which lets a page be filled from top to
 * bottom. The page and fonts belong to the document, which must outlive the canvas.
 */
#include "overview/pdf_canvas.h"

#include <sstream>
#include <vector>

#include "services/printer/pdf_fonts.h"
#include "services/screen/cp437.h"

namespace vm {
namespace {

// Every text here comes from code page 437 (the pupils' names) or is plain
// Dutch, all of which the fonts have; anything else (a control character,
// a byte that is not UTF-8) is left out.
std::string shown(const std::string& utf8) { return cp437_to_utf8(utf8_to_cp437(utf8)); }

}  // namespace

PdfCanvas::PdfCanvas(HPDF_Doc pdf)
    : page_(HPDF_AddPage(pdf)),
      regular_(embedded_font(pdf, PdfFont::Sans)),
      bold_(embedded_font(pdf, PdfFont::SansBold)) {
    // The size is set before it is read back, as a new page starts with the library's default
    // size.
    HPDF_Page_SetSize(page_, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    width_ = HPDF_Page_GetWidth(page_);
    height_ = HPDF_Page_GetHeight(page_);
}

float PdfCanvas::text_width(const std::string& utf8, float size, bool bold) {
    std::string text = shown(utf8);
    HPDF_TextWidth w = HPDF_Font_TextWidth(font(bold), reinterpret_cast<const HPDF_BYTE*>(text.data()),
                                           static_cast<HPDF_UINT>(text.size()));
    // Font widths are in thousandths of the font size: a width of 5000 at size 10 is 50 points.
    return static_cast<float>(w.width) * size / 1000;
}

// The text is drawn from its left edge, so `x` is moved first: for a text of 50 points by 25 when
// centred and by 50 when aligned right.
void PdfCanvas::text(float x, float y, const std::string& utf8, float size, Align align, bool bold, Colour c) {
    float w = text_width(utf8, size, bold);
    if (align == Align::Centre) x -= w / 2;
    if (align == Align::Right) x -= w;
    HPDF_Page_SetRGBFill(page_, c.red, c.green, c.blue);
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font(bold), size);
    HPDF_Page_TextOut(page_, x, y, shown(utf8).c_str());
    HPDF_Page_EndText(page_);
}

// Words are added to a line until the next would make it too wide. Runs of spaces and line breaks
// count as one space. A word wider than `width` gets a line of its own, uncut, and an empty text
// returns `y` unchanged.
float PdfCanvas::paragraph(float x, float y, float width, const std::string& utf8, float size, bool bold) {
    std::istringstream words(utf8);
    std::string line, word;
    float leading = size * 1.35f;
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(longer, size, bold) > width) {
            text(x, y, line, size, Align::Left, bold);
            y -= leading;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop draws a line when the next word no longer fits, so the last line is still waiting
    // here.
    if (!line.empty()) {
        text(x, y, line, size, Align::Left, bold);
        y -= leading;
    }
    return y;
}

// On A4 the title's baseline lies near 780, the line near 770 and the returned baseline near 754;
// a subtitle lowers that by its lines and 4 points more.
float PdfCanvas::title(const std::string& utf8, const std::string& subtitle) {
    float y = height_ - kMargin - 14;
    text(kMargin, y, utf8, 18, Align::Left, true, colour::kBlack);
    y -= 10;
    line(kMargin, y, width_ - kMargin, y, 0.8f, colour::kGrey);
    y -= 16;
    if (!subtitle.empty()) y = paragraph(kMargin, y, width_ - 2 * kMargin, subtitle, 9.5f) - 4;
    return y;
}

// (x, y) is the lower left corner, as y runs upwards.
void PdfCanvas::rectangle(float x, float y, float w, float h, Colour c) {
    HPDF_Page_SetRGBFill(page_, c.red, c.green, c.blue);
    HPDF_Page_Rectangle(page_, x, y, w, h);
    HPDF_Page_Fill(page_);
}

void PdfCanvas::line(float x1, float y1, float x2, float y2, float line_width, Colour c, bool dashed) {
    static const HPDF_UINT16 kDash[] = {3, 2};
    HPDF_Page_SetRGBStroke(page_, c.red, c.green, c.blue);
    HPDF_Page_SetLineWidth(page_, line_width);
    HPDF_Page_SetDash(page_, dashed ? kDash : nullptr, dashed ? 2 : 0, 0);
    HPDF_Page_MoveTo(page_, x1, y1);
    HPDF_Page_LineTo(page_, x2, y2);
    HPDF_Page_Stroke(page_);
    // The dash belongs to the page's state, so it is set back to a solid line for what is drawn
    // next.
    HPDF_Page_SetDash(page_, nullptr, 0, 0);
}

void PdfCanvas::dot(float x, float y, float radius, Colour c) {
    HPDF_Page_SetRGBFill(page_, c.red, c.green, c.blue);
    HPDF_Page_Circle(page_, x, y, radius);
    HPDF_Page_Fill(page_);
}

void PdfCanvas::triangle(float x1, float y1, float x2, float y2, float x3, float y3, Colour c) {
    HPDF_Page_SetRGBFill(page_, c.red, c.green, c.blue);
    HPDF_Page_MoveTo(page_, x1, y1);
    HPDF_Page_LineTo(page_, x2, y2);
    HPDF_Page_LineTo(page_, x3, y3);
    HPDF_Page_ClosePath(page_);
    HPDF_Page_Fill(page_);
}

// At size 10 the base runs from 6 left to 6 right of `x`, with the tip 10 above it.
void PdfCanvas::pointer_up(float x, float y, float size, Colour c) {
    triangle(x - size * 0.6f, y, x + size * 0.6f, y, x, y + size, c);
}

// The base lies behind the tip: to its left when pointing right, to its right when pointing left.
void PdfCanvas::arrow_head(float x, float y, float size, bool right, Colour c) {
    float back = right ? x - size : x + size;
    triangle(x, y, back, y + size * 0.6f, back, y - size * 0.6f, c);
}

}  // namespace vm
