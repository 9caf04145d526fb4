#pragma once
// The state of the emulated CGA display: the screen mode, the text cells of
// mode 0, the pixel plane of modes 1 and 2, the palette and the cursors. The
// front ends read it to show or snapshot the screen; the screen services
// change it.
#include <array>
#include <cstdint>

namespace vm {

constexpr int kTextRows = 25;
constexpr int kMaxWidth = 640;
constexpr int kHeight = 200;

// The screen modes: text (80 or 40 columns), 320 × 200 pixels in four
// colours, 640 × 200 in two.
constexpr int kTextMode = 0;
constexpr int kFourColourMode = 1;
constexpr int kTwoColourMode = 2;

// The sixteen CGA colours of the text mode by their numbers; a foreground
// plus kBlink blinks.
namespace cga {
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlink = 16;
}  // namespace cga

// The colours of the four-colour mode with palette 0, the only one the
// courseware sets there.
namespace palette0 {
constexpr int kBackground = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr int kBrown = 3;
}  // namespace palette0

// The colours of the two-colour mode.
constexpr int kBlackPixel = 0;
constexpr int kWhitePixel = 1;

// The graphics cursor (the last point used) and the drawing scripts' colour;
// both are reset by a mode change.
struct Pen {
    int x = 0;
    int y = 0;
    int script_colour = -1;  // -1: the default drawing colour
};

struct TextCursor {
    int row = 1;
    int column = 1;
};

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;  // bit 7 blink, bits 6–4 background, bits 3–0 foreground
};

class Display {
public:
    Display();

    int mode() const { return mode_; }
    bool is_graphics() const { return mode_ != 0; }
    int columns() const { return mode_ == 1 ? 40 : 80; }
    int width() const { return mode_ == 1 ? 320 : 640; }  // pixels (mode 0 as shown)
    int bits_per_pixel() const { return mode_ == 1 ? 2 : 1; }
    int highest_colour() const { return mode_ == 1 ? 3 : 1; }

    // Selects a mode: clears the screen and resets cursors, colours and pen.
    void select_mode(int mode);

    // Mode 0 cells, 1-based row and column.
    const TextCell& cell(int row, int column) const;
    void set_cell(int row, int column, TextCell c);

    // Pixels of the graphics modes; outside the surface reads 0 and writes nothing.
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < kHeight; }
    uint8_t pixel(int x, int y) const { return inside(x, y) ? pixels_[y * kMaxWidth + x] : 0; }
    void set_pixel(int x, int y, uint8_t colour) {
        if (inside(x, y)) pixels_[y * kMaxWidth + x] = colour;
    }
    void fill_all(uint8_t text_attribute);
    void scroll_up(int top_row, int bottom_row, uint8_t text_attribute);

    // Mode 1 colours: background colour 0–15 and palette 0 or 1.
    int background() const { return background_; }
    int palette() const { return palette_; }
    void set_background_palette(int background, int palette);

    Pen& pen() { return pen_; }
    TextCursor& cursor() { return cursor_; }
    const TextCursor& cursor() const { return cursor_; }

    // Bumped on every change, so that a front end can tell whether to redraw.
    uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

private:
    int mode_ = 0;
    std::array<TextCell, kTextRows * 80> cells_{};
    std::array<uint8_t, kMaxWidth * kHeight> pixels_{};
    int background_ = 0;
    int palette_ = 1;
    Pen pen_;
    TextCursor cursor_;
    uint64_t generation_ = 0;
};

}  // namespace vm
