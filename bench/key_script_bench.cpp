// The headless runner's key scripts: a script of many lessons on one line
// parses in time proportional to its length (the fit Google Benchmark
// reports beside it, BigO, says N).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/key_script.h"
#include "support/measuring_lesson_keys.h"

namespace vm {
namespace {

// Lesson 3 from the main menu through 30 measures, without a line end.
std::string one_lesson() {
    return test::lesson_for("jansen") + test::repeat(test::kVerder, 3) +
           test::repeat("24.65<enter>" + test::kVerder, 30) + "4KOLBA<enter>";
}

void BM_KeyScriptLessonsOnOneLine(benchmark::State& state) {
    const std::string line = test::repeat(one_lesson(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(parse_key_script(line));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_KeyScriptLessonsOnOneLine)
    ->RangeMultiplier(4)
    ->Range(50, 3200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace vm
