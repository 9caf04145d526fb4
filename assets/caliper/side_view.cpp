// The caliper seen from the side, opened to 11.0 mm: the beam with its main
// scale and the depth rod at its right end, the fixed head with the fixed jaw
// and the left inside jaw, the slider with the sliding jaw, the right inside
// jaw, the locking screw and the vernier plate. The parts lie where the tour's
// markers end and where the quiz copies them from; everything right of the
// sliding jaw below the beam stays black for the tour and the quiz.
#include <string>
#include <string_view>

#include "caliper_drawing.h"
#include "services/screen/draw_script.h"
#include "side_view_outlines.h"

namespace vm::caliper {
namespace {

// Steel surfaces: a sparse pattern of dots.
constexpr uint8_t kSteel[] = {0x88, 0x00, 0x22, 0x00};

// The main scale's last mark, and the top row of the numbers above its marks.
constexpr int kLastMm = 155;
constexpr int kNumberTop = 34;

// The vernier of the plate: ten divisions over 19 mm, zero at 11.0 mm.
constexpr float kVernierZero = kScaleZero + 11 * kPixelsPerMm;
constexpr float kVernierDivision = 19.0f * kPixelsPerMm / 10;

// Small figures for the main scale, 5 × 5 pixels, the upright strokes two
// pixels wide like the text font's.
constexpr const char* kFigures[10][5] = {
    {".###.", "##.##", "##.##", "##.##", ".###."}, {".##..", "###..", ".##..", ".##..", "####."},
    {"####.", "...##", ".###.", "##...", "#####"}, {"####.", "...##", ".###.", "...##", "####."},
    {"##.##", "##.##", "#####", "...##", "...##"}, {"#####", "##...", "####.", "...##", "####."},
    {".###.", "##...", "####.", "##.##", ".###."}, {"#####", "...##", "..##.", ".##..", ".##.."},
    {".###.", "##.##", ".###.", "##.##", ".###."}, {".###.", "##.##", ".####", "...##", ".###."},
};
constexpr int kFigureWidth = 5;

void steel(Graphics& graphics, int x, int y) { graphics.tiled_fill(x, y, kSteel); }

// A number centred over column x, its top at row y.
void small_number(Graphics& graphics, int value, int x, int y) {
    std::string digits = std::to_string(value);
    int left = x - ((kFigureWidth + 1) * static_cast<int>(digits.size()) - 2) / 2;
    for (char d : digits) {
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < kFigureWidth; ++column)
                if (kFigures[d - '0'][row][column] == '#') graphics.pset(left + column, y + row);
        left += kFigureWidth + 1;
    }
}

void main_scale(Graphics& graphics) {
    for (int mm = 0; mm <= kLastMm; ++mm) {
        int x = kScaleZero + kPixelsPerMm * mm;
        int top = mm % 10 == 0 ? kMarkBottom - 6 : mm % 5 == 0 ? kMarkBottom - 4 : kMarkBottom - 2;
        graphics.line(x, top, x, kMarkBottom);
        if (mm % 10 == 0) small_number(graphics, mm / 10, x, kNumberTop);
    }
}

void vernier_plate(Graphics& graphics) {
    for (int k = 0; k <= 10; ++k) {
        float x = kVernierZero + kVernierDivision * k;
        graphics.line(x, 48, x, k % 5 == 0 ? 50 : 49);
    }
}

void depth_rod(Graphics& graphics) {
    graphics.filled_box(561, 37, 607, 41);
    graphics.filled_box(608, 39, 614, 41);  // the narrowed tip
}

// The ridged rest for the thumb under the slider's right end.
void thumb_rest(Graphics& graphics) {
    run_script(graphics, "bm197,53 m199,56 m214,56 m216,53");
    for (int x = 201; x <= 212; x += 3) graphics.line(x, 53, x, 55);
}

void locking_screw(Graphics& graphics) {
    graphics.filled_box(kScrewShankLeft, kScrewHeadBottom + 1, kScrewShankRight, kScrewShankBottom);
    graphics.filled_box(kScrewHeadLeft, kScrewHeadTop, kScrewHeadRight, kScrewHeadBottom);
    for (int x = kScrewHeadLeft + 2; x <= kScrewHeadRight - 2; x += 2)
        graphics.line(x, kScrewHeadTop + 1, x, kScrewHeadBottom - 1, 0);  // knurling
}

}  // namespace

void draw_side_view(Graphics& graphics) {
    run_script(graphics, kBeam);
    main_scale(graphics);
    depth_rod(graphics);

    run_script(graphics, kFixedHead);
    steel(graphics, 20, 40);

    run_script(graphics, kSlider);
    run_script(graphics, kSliderInside);
    steel(graphics, 100, 30);  // top bar and right inside jaw
    steel(graphics, 90, 60);   // sliding jaw
    vernier_plate(graphics);
    locking_screw(graphics);
    thumb_rest(graphics);
}

}  // namespace vm::caliper
