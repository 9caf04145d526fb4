/*
 * Draws lesson 3's picture from pen scripts, fills and boxes, and the dimension callouts on top of
 * it. The order of the layers matters: outlines come before the fills they enclose, and the brown
 * borders that hold back the red flood are blackened after it. The pen's position and colour carry
 * over from one script to the next. Each callout sets both itself, so callouts can be drawn in any
 * order.
 */
#include "lesson_measuring/workpiece_drawing.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "services/screen/draw_script.h"

namespace vm {
namespace {

// A starting pixel for a fill, in screen coordinates; it must lie inside its face, not on an edge.
struct FacePoint {
    int x;
    int y;
};

// The three long strokes run 18 pixels right and down from around (11,11), past the captured
// rectangle, which crops them to the arrow's size. The closing c3 sets the colour for the
// workpiece scripts, which name none.
constexpr std::string_view kArrowScript = "c2bm10,10d8r1u8r8d1l8nm+18,+18u1nm+18,+18d2nm+18,+18c3";

// The second script ends at (273,75), where the third goes on without a move
// of its own; it ends at (81,52), where the first began.
constexpr std::array<std::string_view, 3> kWorkpieceScripts = {
    "bm81,52nm+18,+7d13nm+18,+7m-14,+5nm+18,+7d13nm+18,+7m-18,+7nm+18,+7d20nm+18,+7m-10,+4nm+18,+7d26nm+18,+7",
    "bm99,59d13m-14,+5d13m-18,+7d20m-10,+4d26m+38,-13u13m+16,-6u13m+14,-5u13m+14,-5u13m+54,-18d12m-16,-5nu2m+16,"
    "+5m+16,-5d14m-18,-5nu4m+18,+5m+10,-3d12m-18,-7nu4m+18,+7m+16,-5d15m-18,-7nu4m+18,+7m+38,-13",
    "u32nm-12,-6m-12,+4u14nm-16,-7m-16,+6u14m-14,-7nm-2,+3m+14,+7m-16,+5u14nm-130,+43m-18,-7m-130,+43",
};

// One point per dotted face: every third row, every second pixel brown ...
constexpr std::array<uint8_t, 3> kThirdRowTile = {0, 51, 0};
// A point moved across an edge would dot the neighbouring face and leave its own bare.
constexpr std::array<FacePoint, 8> kThirdRowFaces = {
    {{45, 129}, {60, 103}, {75, 81}, {90, 61}, {185, 55}, {200, 61}, {215, 73}, {230, 79}}};
// ... and every second row, every fourth pixel brown.
constexpr std::array<uint8_t, 2> kSecondRowTile = {3, 0};
constexpr std::array<FacePoint, 7> kSecondRowFaces = {
    {{50, 115}, {70, 91}, {85, 71}, {115, 47}, {235, 23}, {250, 33}, {265, 43}}};

// Entry 0 is measure 1. A signed m is relative, an unsigned one absolute, and n returns the pen to
// where it was, which is how the arrowheads are made. Measure 1 goes from (57,147) to (30,155), up
// 26 to (30,129), then back to the edge at (57,121).
constexpr std::array<std::string_view, 30> kCallouts = {
    "c1bm57,147m-27,+8nm-3,-5nm+3,-5u26nm-3,+5nm+3,+5m57,121",
    "c1bm57,147m-27,+8nm-3,-5nm+3,-5u46nm-3,+5nm+3,+5m67,97",
    "c1bm57,147m-27,+8nm-3,-5nm+3,-5u59nm-3,+5nm+3,+5m85,77",
    "c1bm57,147m-27,+8nm-3,-5nm+3,-5u75nm-3,+5nm+3,+5m99,59",
    "c1bm57,121m-27,+8nm-3,-5nm+3,-5u19nm-3,+5nm+3,+5m67,97",
    "c1bm67,97m-37,+13nm-3,-5nm+3,-5u14nm-3,+5nm+3,+5m85,77",
    "c1bm85,77m-55,+18nm-3,-5nm+3,-5u13nm-3,+5nm+3,+5m99,59",
    "c1bm273,75m+27,-8nm-3,-5nm+3,-5u32nm-3,+5nm+3,+5m273,43",
    "c1bm273,75m+27,-8nm-3,-5nm+3,-5u47nm-3,+5nm+3,+5m261,33",
    "c1bm273,75m+27,-8nm-3,-5nm+3,-5u60nm-3,+5nm+3,+5m245,25",
    "c1bm273,75m+6,-2nm-3,-5nm+3,-5u73nm-3,+5nm+3,+5m229,16",
    "c1bm273,43m+9,-3nm-3,-5nm+3,-5u15nm-3,+5nm+3,+5m261,33",
    "c1bm261,33m+9,-3nm-3,-5nm+3,-5u14nm-3,+5nm+3,+5m245,25",
    "c1bm245,25m+9,-3nm-3,-5nm+3,-5u14nm-3,+5nm+3,+5m229,16",
    "c1bm229,31d15nm-7,-1nm-7,+5m99,90nm+7,+1nm+7,-5u18",
    "c1bm245,39d15nm-7,-1nm-7,+5m85,105nm+7,+1nm+7,-5u15",
    "c1bm261,47d15nm-7,-1nm-7,+5m67,125nm+7,+1nm+7,-5u8",
    "c1bm273,75d10nm-7,-1nm-7,+5m57,157nm+7,+1nm+7,-5u10",
    "c1bm193,60d15nm-7,-1nm-7,+5m139,94nm+7,+1nm+7,-5u15",
    "c1bm209,69d15nm-7,-1nm-7,+5m125,112nm+7,+1nm+7,-5u15",
    "c1bm219,78d15nm-7,-1nm-7,+5m111,129nm+7,+1nm+7,-5u14",
    "c1bm235,88d15nm-7,-1nm-7,+5m95,149nm+7,+1nm+7,-5u15",
    "c1bm164,39nm-3,+5nm+3,+5d18nm-3,-5nm+3,-5",
    "c1bm130,50nm-3,+5nm+3,+5d31nm-3,-5nm+3,-5",
    "c1bm115,55nm-3,+5nm+3,+5d45nm-3,-5nm+3,-5",
    "c1bm132,49nm-3,+5nm+3,+5d58nm-3,-5nm+3,-5m111,115",
    "c1bm132,49nm-3,+5nm+3,+5d72nm-3,-5nm+3,-5m95,134",
    "c1bm110,109nm-7,-1nm-7,+5m58,127nm+7,+1nm+7,-5",
    "c1bm68,107nm+7,+1nm+7,-5m124,89nm-7,-1nm-7,+5",
    "c1bm209,87nu19nm+7,+1nm+7,-5m272,67nm-7,-1nm-7,+5",
};

template <size_t N, size_t M>
void dot_faces(Graphics& g, const std::array<uint8_t, N>& tile, const std::array<FacePoint, M>& faces) {
    for (const FacePoint& p : faces) g.tiled_fill(static_cast<float>(p.x), static_cast<float>(p.y), tile);
}

// A click box: its black face with a shadow 2 pixels to the right and below,
// framed in green.
void click_box(Graphics& g, int left, int top) {
    // The box at (214,124) ends at (255,152). The hit areas in click_boxes.cpp lie one pixel
    // inside these frames, (215,125)–(254,151) for VERDER, so a box that moves needs its hit area
    // moved too.
    const int right = left + 41;
    const int bottom = top + 28;
    g.filled_box(left + 1, top + 1, right, bottom, palette0::kBackground);
    g.filled_box(right, top + 3, right + 2, bottom + 2, palette0::kBackground);
    g.filled_box(left + 3, bottom, right + 2, bottom + 2, palette0::kBackground);
    // Drawn last, because the black fills above run over the right and bottom edges.
    g.box(left, top, right, bottom, palette0::kGreen);
}

}  // namespace

// Courseware text, verbatim.
void draw_workpiece(Services& services, ImageBuffer& arrow) {
    Graphics& g = services.graphics;
    run_script(g, kArrowScript);
    // Thirteen pixels of 2 bits need 4 bytes a row; 16 rows and a 4-byte header make 68 bytes, the
    // 34 words of kArrowWords. A larger rectangle needs a larger buffer.
    capture(services.display, arrow, 10, 10, 22, 25);
    // The arrow was drawn just to be captured and must not show in the picture.
    services.screen.clear();

    for (std::string_view script : kWorkpieceScripts) run_script(g, script);
    dot_faces(g, kThirdRowTile, kThirdRowFaces);
    dot_faces(g, kSecondRowTile, kSecondRowFaces);

    g.box(0, 0, 319, 159, palette0::kBrown);
    // Keeps the red flood out of the box area.
    g.box(199, 119, 319, 159, palette0::kBrown);
    g.filled_box(200, 120, 318, 159, palette0::kGreen);
    // The green fill has just covered the bottom border between x 200 and 318; this closes it
    // again.
    g.line(0, 159, 319, 159, palette0::kBrown);
    click_box(g, 214, 124);  // VERDER
    click_box(g, 264, 124);  // help
    services.screen.locate(17, 29);
    services.screen.print("VER");
    services.screen.locate(18, 29);
    services.screen.print("DER");
    // Column 35 starts at x 272, so the four letters fill 272–303, just inside the help box.
    services.screen.locate(17, 35);
    services.screen.print("HELP");

    g.fill(10, 10, palette0::kRed, palette0::kBrown);  // the red background, bounded in brown
    // The flood is done, so the brown borders of the box area and the bottom edge can turn black.
    g.box(199, 119, 318, 159, palette0::kBackground);
    g.line(0, 159, 319, 159, palette0::kBackground);
    g.circle(69, 136, 3, palette0::kBrown);
    // After the first stroke the pen is back at (255,65), so bd13 starts the second one at
    // (255,78).
    run_script(g, "bm255,65nm+11,+9bd13nm+11,-18");
}

// Measure 30 is index 29; a number outside 1–30 makes at() throw std::out_of_range.
void draw_callout(Graphics& graphics, int measure) { run_script(graphics, kCallouts.at(measure - 1)); }

}  // namespace vm
