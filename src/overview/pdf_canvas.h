#pragma once
// One A4 page of the overview's PDF and what its pages draw on it, in
// points from the bottom left: text in the embedded DejaVu Sans (and Bold)
// given as UTF-8, lines, rectangles and dots, all vector graphics so that
// they print sharply.
#include <hpdf.h>

#include <string>

namespace vm {

struct Colour {
    float red, green, blue;
};

namespace colour {
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kText{0.15f, 0.15f, 0.15f};
inline constexpr Colour kGrey{0.45f, 0.45f, 0.45f};
inline constexpr Colour kGrid{0.82f, 0.82f, 0.82f};
inline constexpr Colour kStripe{0.955f, 0.955f, 0.955f};
inline constexpr Colour kRight{0.18f, 0.34f, 0.55f};
inline constexpr Colour kWrong{0.80f, 0.16f, 0.14f};
inline constexpr Colour kPass{0.32f, 0.62f, 0.38f};
inline constexpr Colour kFail{0.85f, 0.35f, 0.30f};
inline constexpr Colour kTolerance{0.84f, 0.93f, 0.84f};
inline constexpr Colour kToleranceEdge{0.45f, 0.70f, 0.45f};
inline constexpr Colour kFlagged{1.0f, 0.90f, 0.70f};
inline constexpr Colour kFlaggedMark{0.85f, 0.45f, 0.0f};
}  // namespace colour

enum class Align { Left, Centre, Right };

class PdfCanvas {
public:
    static constexpr float kMargin = 48;

    // A new A4 portrait page of `pdf`.
    explicit PdfCanvas(HPDF_Doc pdf);

    float width() const { return width_; }
    float height() const { return height_; }

    // Text on the baseline `y`; characters outside code page 437 are left out.
    void text(float x, float y, const std::string& utf8, float size, Align align = Align::Left, bool bold = false,
              Colour colour = colour::kText);
    float text_width(const std::string& utf8, float size, bool bold = false);
    // Text wrapped at word boundaries within `width`, from baseline `y` down;
    // returns the baseline below the last line.
    float paragraph(float x, float y, float width, const std::string& utf8, float size, bool bold = false);
    // The page's title and a line under it; returns the baseline below.
    float title(const std::string& utf8, const std::string& subtitle = "");

    void rectangle(float x, float y, float w, float h, Colour fill);
    void line(float x1, float y1, float x2, float y2, float line_width, Colour stroke, bool dashed = false);
    void dot(float x, float y, float radius, Colour fill);
    // A triangle pointing left or right with its tip at (x, y).
    void arrow_head(float x, float y, float size, bool right, Colour fill);
    // A triangle pointing up, its base centred on (x, y).
    void pointer_up(float x, float y, float size, Colour fill);

private:
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Colour fill);
    HPDF_Font font(bool bold) const { return bold ? bold_ : regular_; }

    HPDF_Page page_;
    HPDF_Font regular_, bold_;
    float width_, height_;
};

}  // namespace vm
