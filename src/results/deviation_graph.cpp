/*
 * Puts the graph on the screen in one pass: frames, bars and separators first, then the panel and
 * the figures printed on it. The bars are worked out here from the reference and measured values,
 * but the mean and largest error are taken ready from state.statistics. Those must be computed
 * from the same values before the call, as the pupil view does after loading a pupil.
 */
#include "results/deviation_graph.h"

#include <algorithm>
#include <cmath>

#include "services/program_state.h"
#include "services/numbers/number_format.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr int kFrameColour = palette0::kRed;
constexpr int kLineColour = palette0::kGreen;
constexpr int kWrongColour = palette0::kBrown;
constexpr float kZeroLine = 60;
// One pixel more than the 0.1 mm lines stand from zero, so a bar may pass its line slightly and
// keep the line colour.
constexpr float kTolerancePixels = 11;
constexpr float kClip = 52;  // two pixels beyond the ±0.5 mm frame

void draw_frames(Graphics& g) {
    g.box(49, 35, 319, 85, kFrameColour);  // ±0.25 mm
    g.box(49, 10, 319, 110, kFrameColour);  // ±0.5 mm
    g.line(50, 50, 318, 50, kLineColour);   // +0.1 mm
    g.line(50, 70, 318, 70, kLineColour);   // -0.1 mm
}

void draw_bars(Graphics& g, const ProgramState& state) {
    for (int i = 1; i <= kMeasureCount; ++i) {
        float x = 50 + 9 * static_cast<float>(i - 1);
        // Reference minus measured, because y grows downwards: 12.50 measured against 12.30 gives
        // about -20, a brown bar from 60 up to 40.
        float d = (state.reference_values[i] - state.measured_values[i]) * 100;
        int colour = std::fabs(d) > kTolerancePixels ? kWrongColour : kLineColour;
        // Keeps a gross error out of the text below: 80 becomes 52 and the bar ends at 112.
        d = std::clamp(d, -kClip, kClip);
        g.filled_box(x, kZeroLine, x + 7, kZeroLine + d, colour);
    }
}

void draw_separators(Graphics& g) {
    // Bar 5 ends at 93 and bar 6 starts at 95, so the line at 94 touches neither. The last one
    // stands at 274; the frame's edge at 319 closes the sixth group.
    for (float x = 49; x <= 310; x += 45) g.line(x, 10, x, 110, kFrameColour);  // after every fifth bar
}

void draw_panel(Graphics& g) {
    g.box(0, 147, 300, 192, kLineColour);
    g.filled_box(300, 155, 308, 198, kLineColour);  // its shadow
    g.filled_box(8, 192, 308, 198, kLineColour);
    g.box(150, 182, 300, 195, kLineColour);  // frame of the return hint
}

}  // namespace

// Courseware text, verbatim.
void show_deviation_graph(Services& sv, const ProgramState& state) {
    TextScreen& s = sv.screen;
    s.set_mode(kFourColourMode);
    s.set_background_palette(cga::kBlack, 2);
    s.set_viewport(1, 25);
    s.clear();
    draw_frames(sv.graphics);
    draw_bars(sv.graphics, state);
    draw_separators(sv.graphics);
    sv.beep();
    print_table(s, {
                       {2, 2, "+0,5"},
                       {5, 1, "+0.25"},
                       {7, 2, "+0.1"},
                       {8, 5, "0"},
                       {9, 2, "-0.1"},
                       {11, 1, "-0.25"},
                       {14, 2, "-0.5"},
                   });
    draw_panel(sv.graphics);
    const MeasureStatistics& figures = state.statistics;
    print_table(s, {
                       {16, 7, "0     5    10   15    20   25   30"},
                       {20, 2, "Gemiddelde fout   = " + format_picture("##.###", figures.mean_error) + " mm."},
                       {21, 2, "Grootste fout     = " + format_picture("##.##", figures.largest_error) + " mm."},
                       {22, 2, "Naam : " + state.pupil_name},
                       {24, 20, "Spatie = retour.", End::Stay},
                   });
}

}  // namespace vm
