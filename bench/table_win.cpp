// links: table
// Frame time of the table scene (headless renderer, 720 x 1280 and 1080 x 1920) while a win
// effect plays over a dealt table: 0 the bouncing cards with their trails,
// 1 the fan of kings. Frame step and its draw of what changed.
#include <benchmark/benchmark.h>

#include "bench/TableBench.h"
#include "table/ViewManager.h"
#include "table/WinEffects.h"

using namespace engine;

namespace {

void BM_TableWinEffect(benchmark::State& state) {
    TableBenchScene scene(Quenbrook::Managers::ViewManager::BuiltInDeckLine(), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    auto effects = Quenbrook::Table::BuildWinEffects(&scene.canvas->transform());
    effects[static_cast<size_t>(state.range(0))]->SetActive(true);
    App::RunHeadlessFor(1.5);  // the first waves are out
    for (auto _ : state) scene.Frame();
    state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
}

}  // namespace

BENCHMARK(BM_TableWinEffect)
    ->ArgNames({"effect", "w", "h"})
    ->Args({0, 720, 1280})
    ->Args({0, 1080, 1920})
    ->Args({1, 720, 1280})
    ->Args({1, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
