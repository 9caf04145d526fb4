// The services' hot paths: what a key press or an animation frame costs.
#include <benchmark/benchmark.h>

#include <array>

#include "services/screen/draw_script.h"
#include "services/screen/graphics.h"
#include "services/screen/image_buffer.h"
#include "services/numbers/number_format.h"
#include "services/screen/text_screen.h"

namespace vm {
namespace {

struct Screen {
    explicit Screen(int mode) { text.set_mode(mode); }
    Display display;
    TextScreen text{display, true};
    Graphics graphics{display};
};

// A pointer move: the arrow (31 × 21) pasted away and pasted anew.
void BM_PointerMoveTwoXorPastes(benchmark::State& state) {
    Screen s(2);
    run_script(s.graphics, "bm300,110m+30,+20bm300,110r14bm300,110d10");
    ImageBuffer arrow(100);
    capture(s.display, arrow, 300, 110, 330, 130);
    int y = 105;
    for (auto _ : state) {
        paste(s.display, arrow, 596, y, PasteMode::Xor);
        y = y == 105 ? 110 : 105;
        paste(s.display, arrow, 596, y, PasteMode::Xor);
    }
}
BENCHMARK(BM_PointerMoveTwoXorPastes);

// The dotted faces of the workpiece: a tiled fill of a large region in mode 1.
void BM_TiledFillLargeRegion(benchmark::State& state) {
    Screen s(1);
    const std::array<uint8_t, 3> tile = {0, 51, 0};
    for (auto _ : state) {
        s.graphics.filled_box(0, 0, 319, 199, 0);
        s.graphics.box(10, 10, 300, 150, 3);
        s.graphics.tiled_fill(100, 100, tile, 3);
    }
}
BENCHMARK(BM_TiledFillLargeRegion)->Unit(benchmark::kMicrosecond);

void BM_StandardNumberForm(benchmark::State& state) {
    float v = 24.66f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number_to_text(v));
        v += 0.01f;
    }
}
BENCHMARK(BM_StandardNumberForm);

void BM_PictureForm(benchmark::State& state) {
    float v = 0.0333333f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_picture(" ###.## ", v));
        v += 0.01f;
    }
}
BENCHMARK(BM_PictureForm);

}  // namespace
}  // namespace vm

BENCHMARK_MAIN();
