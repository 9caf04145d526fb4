/*
 * Draws on a Display through TextScreen and Graphics, then checks what can be read back from it:
 * the snapshot's text, its attributes and the rendered pixels. The text begins with a status line,
 * so screen row n is at index n, while the attributes start with row 1 at index 0.
 */
#include "platform/headless/snapshot.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/frame_renderer.h"
#include "services/screen/graphics.h"
#include "services/screen/text_screen.h"

namespace vm {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A newline at the very end adds no empty line, so the row counts below are exact.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(SnapshotText, ReadsGraphicsCellsBackThroughTheFont) {
    Display display;
    TextScreen screen(display, true);
    Graphics graphics(display);
    screen.set_mode(1);
    screen.locate(3, 2);
    screen.print("VERDER 12", End::Stay);
    graphics.pset(100, 100, 2);      // a lone dot in cell (13, 13): no glyph
    screen.locate(5, 1);
    screen.print("A", End::Stay);
    // Pixel row 33 lies in text row 5 (33 / 8 = 4, counted from 0), so the cell no longer reads as
    // "A".
    graphics.pset(1, 33, 1);         // a second colour in the "A" cell
    auto rows = lines(snapshot_text(display, SnapshotInfo{2}));
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], "mode=1 rows=25 cols=40 cursor=5,2 beeps=2");
    EXPECT_EQ(rows[3], " VERDER 12" + std::string(30, ' '));
    EXPECT_EQ(rows[5].substr(0, 3), "░");
    // Twelve blanks of one byte each come first; the shade itself takes three bytes in UTF-8.
    EXPECT_EQ(rows[13].substr(12, 3), "░");
}

TEST(SnapshotText, WritesCodePage437AsUtf8AndAttributesInHex) {
    Display display;
    TextScreen screen(display, true);
    screen.set_mode(0);
    // 26 is 16 + 10: blinking, in colour 10. On background 0 that gives the attribute 8A.
    screen.set_colours(26, 0);
    screen.locate(1, 1);
    screen.print("\xB3\xC4", End::Stay);
    auto rows = lines(snapshot_text(display, SnapshotInfo{0}));
    EXPECT_EQ(rows[1].substr(0, 6), "│─");
    auto attrs = lines(snapshot_attributes(display));
    ASSERT_EQ(attrs.size(), 25u);
    EXPECT_EQ(attrs[0].substr(0, 9), "8A 8A 07 ");
    // Two digits for each of 80 cells and a space between them, with none at the end: 239.
    EXPECT_EQ(attrs[0].size(), 80u * 3 - 1);
}

TEST(FrameRenderer, UsesTheCgaColoursOfEachMode) {
    Display display;
    TextScreen screen(display, true);
    Graphics graphics(display);
    Frame frame;
    screen.set_mode(1);
    screen.set_background_palette(0, 2);
    for (int c = 0; c < 4; ++c) graphics.pset(c, 0, c);
    render_frame(display, true, frame);
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.rgb[0], 0x000000u);
    EXPECT_EQ(frame.rgb[1], 0x00AA00u);
    EXPECT_EQ(frame.rgb[2], 0xAA0000u);
    EXPECT_EQ(frame.rgb[3], 0xAA5500u);
    screen.set_mode(0);
    screen.set_colours(26, 1);
    screen.print("\xDB", End::Stay);  // a full block shows the foreground in every pixel
    render_frame(display, true, frame);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.rgb[0], 0x55FF55u);
    render_frame(display, false, frame);  // blinking text in its dark phase
    // The dark phase paints the whole cell in its background, colour 1.
    EXPECT_EQ(frame.rgb[0], 0x0000AAu);
}

}  // namespace
}  // namespace vm
