// The lessons' own hot paths, through the functions the lessons call: what
// a drawing or an animation costs, and what the window pays to present it.
#include <benchmark/benchmark.h>

#include "lesson_measuring/workpiece_drawing.h"
#include "lesson_vernier/vernier_screen.h"
#include "platform/frame_renderer.h"
#include "support/fake_frontend.h"

namespace vm {
namespace {

// The services of a lesson over a front end that never waits; the caliper
// picture comes from the build's class files.
struct Lesson {
    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings, {VM_CLASS_FILES_DIR}};
};

// Lesson 2's screen set up: the caliper picture and the images taken from it.
struct LessonTwo : Lesson {
    LessonTwo() { screen.set_up(); }
    VernierScreen screen{services};
};

// Lesson 3's workpiece: lines, drawing scripts and the tiled fills of its faces.
void BM_WorkpieceDrawing(benchmark::State& state) {
    Lesson l;
    ImageBuffer arrow(kArrowWords);
    for (auto _ : state) {
        l.services.screen.set_mode(1);
        l.services.screen.set_background_palette(0, 2);
        l.services.screen.clear();
        draw_workpiece(l.services, arrow);
    }
    state.SetLabel("drawn once a lesson");
}
BENCHMARK(BM_WorkpieceDrawing)->Unit(benchmark::kMicrosecond);

// Lesson 2's slide across the whole range of its second exercise: 391 pastes of
// the narrow vernier image, each handed to the front end as a paced frame
// (here one that never waits).
void BM_LessonTwoSlideAcrossTheScale(benchmark::State& state) {
    LessonTwo l;
    l.screen.draw_enlarged_scale();
    for (auto _ : state) l.screen.slide(0, 390);
    state.SetItemsProcessed(state.iterations() * 391);
    state.SetLabel("391 positions; the pace allows 3.3 ms each");
}
BENCHMARK(BM_LessonTwoSlideAcrossTheScale)->Unit(benchmark::kMicrosecond);

// What every presented frame starts with: the display turned into RGB pixels.
void BM_RenderFrame(benchmark::State& state) {
    LessonTwo l;
    Frame frame;
    for (auto _ : state) render_frame(l.display, true, frame);
    state.SetLabel("once a presented frame");
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vm
