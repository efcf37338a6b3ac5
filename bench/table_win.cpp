// links: table
// Frame time of the table scene (headless renderer, 720 x 1280 and 1080 x 1920) while a win
// effect plays over a dealt table: 0 the bouncing cards with their trails,
// 1 the fan of kings. Frame step and its draw of what changed.
//
// Each iteration restarts the effect with the same random seed, lets it run kLead seconds
// untimed and times the next kFrames frames, so both sizes measure the same frames of the
// effect (a fixed number of runs at each size). The time is per frame; drawCalls and the
// pixels repainted are means per timed frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/TableBench.h"
#include "engine/core/Random.h"
#include "engine/ui/UICanvas.h"
#include "table/ViewManager.h"
#include "table/WinEffects.h"

using namespace engine;

namespace {

constexpr double kLead = 1.5;  // the first waves are out, the fan has risen
constexpr int kFrames = 60;
constexpr std::uint64_t kSeed = 20261227;

void BM_TableWinEffect(benchmark::State& state) {
    TableBenchScene scene(Quenbrook::Managers::ViewManager::BuiltInDeckLine(),
                          static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    auto effects = Quenbrook::Table::BuildWinEffects(&scene.canvas->transform());
    GameObject* effect = effects[static_cast<size_t>(state.range(0))];
    double drawCalls = 0, pixels = 0, copies = 0;
    for (auto _ : state) {
        effect->SetActive(false);
        scene.Frame();  // what the last run spawned is gone
        scene.renderer.Transforms().Clear();  // and no copy made for it is left to reuse
        Random::Seed(kSeed);
        effect->SetActive(true);
        App::RunHeadlessFor(kLead);
        const auto before = ui::UICanvas::Repaints();
        const auto made = scene.renderer.Transforms().Made();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            scene.Frame();
            drawCalls += scene.renderer.Stats().drawCalls;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kFrames);
        pixels += static_cast<double>(ui::UICanvas::Repaints().pixels - before.pixels);
        copies += static_cast<double>(scene.renderer.Transforms().Made() - made);
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["drawCalls"] = drawCalls / frames;
    state.counters["pixels/frame"] = pixels / frames;
    state.counters["copies/frame"] = copies / frames;  // turned or resized copies resampled
}

}  // namespace

BENCHMARK(BM_TableWinEffect)
    ->ArgNames({"effect", "w", "h"})
    ->Args({0, 720, 1280})
    ->Args({0, 1080, 1920})
    ->Args({1, 720, 1280})
    ->Args({1, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);
