// links: table
// Frame time of the dealt table at rest (headless renderer, 720 x 1280 and
// 1080 x 1920): background, piles, the 52 cards and the stock's icon. Frame
// step and a full redraw.
#include <benchmark/benchmark.h>

#include "bench/TableBench.h"
#include "table/ViewManager.h"

namespace {

void BM_TableFrameAtRest(benchmark::State& state) {
    TableBenchScene scene(Quenbrook::Managers::ViewManager::BuiltInDeckLine(), static_cast<int>(state.range(0)),
                          static_cast<int>(state.range(1)));
    for (auto _ : state) scene.Frame();
    state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
}

}  // namespace

BENCHMARK(BM_TableFrameAtRest)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
