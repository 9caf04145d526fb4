/*
 * Draws the deviation graph from values set by hand and checks it by reading single pixels back
 * from the display. The fixture makes every measure exactly right, so a test changes only the
 * values whose bars it looks at, and must do so before it calls draw(). The expected rows are
 * counted from the zero line at row 60.
 */
#include "results/deviation_graph.h"

#include <gtest/gtest.h>

#include "support/fake_frontend.h"

namespace vm {
namespace {

class DeviationGraph : public testing::Test {
protected:
    DeviationGraph() {
        state.reference_values.fill(10);
        state.measured_values.fill(10);
    }
    void draw() { show_deviation_graph(services, state); }
    uint8_t at(int x, int y) const { return display.pixel(x, y); }
    // Each measure takes 9 columns, 8 for the bar and 1 for the gap. Measure 30 starts at 50 + 9 ×
    // 29 = 311 and ends at 318, just inside the frame at 319.
    static int left_of(int measure) { return 50 + 9 * (measure - 1); }

    // The bar of `measure` covers rows `top` to `bottom` in `colour`, and
    // nothing of it shows just outside them.
    void expect_bar(int measure, int top, int bottom, int colour) {
        int x = left_of(measure);
        for (int column : {x, x + 7}) {
            EXPECT_EQ(at(column, top), colour) << "measure " << measure << " top";
            EXPECT_EQ(at(column, bottom), colour) << "measure " << measure << " bottom";
        }
        EXPECT_NE(at(x + 3, top - 1), colour) << "measure " << measure << " above";
        EXPECT_NE(at(x + 3, bottom + 1), colour) << "measure " << measure << " below";
        // The column before a bar may be background or a separator, so its colour is compared with
        // the same column at row 30 and not with a fixed one.
        EXPECT_EQ(at(x - 1, (top + bottom) / 2), at(x - 1, 30)) << "the gap before measure " << measure;
    }

    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings};
    ProgramState state;
};

TEST_F(DeviationGraph, DrawsEachBarFromTheZeroLineOnePixelPerHundredth) {
    state.measured_values[1] = 10.05f;   // too large: upwards, within the tolerance
    state.measured_values[2] = 9.90f;    // too small by 0.10: downwards, still right
    state.measured_values[3] = 10.12f;   // beyond the tolerance
    state.measured_values[4] = 10.60f;   // clipped at 52 pixels, beyond the frame
    state.measured_values[6] = 9.40f;
    state.reference_values[7] = 10.125f;  // 12.5 pixels: the end rounds to the even row 72
    draw();
    // Too large counts up from row 60: 0.05 ends at 60 - 5 = 55 and 0.12 at 48. Too small counts
    // down: 0.10 ends at 70. Clipping at 52 pixels gives rows 8 and 112.
    expect_bar(1, 55, 60, 1);
    expect_bar(2, 60, 70, 1);
    expect_bar(3, 48, 60, 3);
    expect_bar(4, 8, 60, 3);
    expect_bar(5, 60, 60, 1);  // exact: 8 × 1 pixels on the zero line
    expect_bar(6, 60, 112, 3);
    expect_bar(7, 60, 72, 3);
    EXPECT_EQ(at(left_of(30) + 7, 60), 1);
    EXPECT_EQ(at(left_of(30) + 8, 60), 2) << "the frame's right edge";
}

TEST_F(DeviationGraph, DrawsFramesToleranceLinesAndSeparators) {
    draw();
    EXPECT_EQ(display.mode(), 1);
    EXPECT_EQ(display.palette(), 0);
    for (int y : {10, 35, 85, 110}) EXPECT_EQ(at(200, y), 2) << "frame at y " << y;
    // Ten pixels either side of the zero line, so a deviation of 0.10 just reaches them.
    for (int y : {50, 70}) {
        EXPECT_EQ(at(50, y), 1);
        EXPECT_EQ(at(318, y), 1);
        EXPECT_EQ(at(319, y), 2);
    }
    // The separators stand 45 columns apart, five measures of 9, in the gap before measures 1, 6,
    // 11 and so on.
    for (int x : {49, 94, 139, 184, 229, 274}) {
        EXPECT_EQ(at(x, 10), 2);
        EXPECT_EQ(at(x, 60), 2) << "separator at x " << x;
        EXPECT_EQ(at(x, 110), 2);
    }
    EXPECT_EQ(at(319, 60), 2);
    EXPECT_EQ(at(49, 111), 0);
    EXPECT_EQ(frontend.beeps, 1);
}

TEST_F(DeviationGraph, DrawsTheShadowedPanelAndTheHintFrame) {
    draw();
    EXPECT_EQ(at(0, 147), 1);
    EXPECT_EQ(at(0, 192), 1);
    EXPECT_EQ(at(150, 170), 0) << "inside the panel";
    // The shadow is shifted 8 pixels right and down from the panel's corner at (0, 147), so it
    // begins at row 155 and column 8; the pixel just before each is still background.
    EXPECT_EQ(at(304, 155), 1) << "the shadow on the right";
    EXPECT_EQ(at(304, 154), 0);
    EXPECT_EQ(at(8, 198), 1) << "the shadow below";
    EXPECT_EQ(at(7, 198), 0);
    EXPECT_EQ(at(150, 182), 1);
    EXPECT_EQ(at(150, 190), 1);
    EXPECT_EQ(at(200, 188), 0) << "inside the hint frame, between the text rows";
}

}  // namespace
}  // namespace vm
