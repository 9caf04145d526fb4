#include "lesson_vernier/verder_panel.h"

#include <limits>

#include "services/screen/draw_script.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

constexpr Point kStart{596, 105};
constexpr PointerLimits kLimits{520, 105, 600, 175};
constexpr HitArea kVerderBox{525, 119, 614, 141};
// The column pointer only asks whether the arrow is on the box's rows.
constexpr HitArea kVerderRows{std::numeric_limits<int>::min(), 119, std::numeric_limits<int>::max(), 141};
constexpr long kColumnMissPauseSteps = 500;

void column_miss_pause(Services& services) { services.clock.counted_pause(kColumnMissPauseSteps); }

// "Pijl beter plaatsen !" over the scale region; `pause` keeps it on the
// screen, then a black box takes it away with whatever else lay there.
// Courseware text, verbatim.
template <class Pause>
void miss_message(Services& services, Pause pause) {
    print_table(services.screen, {{9, 45, "Pijl beter"}, {11, 45, "plaatsen !"}});
    pause();
    services.graphics.filled_box(350, 63, 455, 87, kBlackPixel);
}

}  // namespace

// Courseware text, verbatim.
void draw_verder_panel(Services& services) {
    Graphics& g = services.graphics;
    g.line(500, 100, 500, 199);
    g.filled_box(500, 100, 639, 199);
    g.filled_box(504, 102, 634, 197, kBlackPixel);
    g.box(525, 120, 614, 140);
    g.fill(530, 130);
    g.filled_box(530, 127, 590, 135, kBlackPixel);
    services.screen.locate(17, 68);
    services.screen.print("VERDER");
    run_script(g, "c1BM614,120M+8,+3D20NM-8,-3L89M-8,-3");
}

void verder_click_wait(Services& services, const ImageBuffer& arrow) {
    click_wait(services, {.arrow = arrow,
                          .start = kStart,
                          .step = {10, 5},
                          .limits = kLimits,
                          .target = kVerderBox,
                          .miss = [&services] { miss_message(services, [&services] { services.clock.pause(0.1f); }); },
                          .help = std::nullopt});
}

void verder_column_pointer(Services& services, const ImageBuffer& arrow, const ColumnActions& actions) {
    column_pointer(services,
                   {.arrow = arrow,
                    .start = kStart,
                    .step = {0, 5},
                    .limits = kLimits,
                    .target = kVerderRows,
                    .miss = [&services] { miss_message(services, [&services] { column_miss_pause(services); }); },
                    .help = std::nullopt},
                   actions);
}

}  // namespace vm
