// links: table
// Cost of one frame of the dealt table (headless renderer, 720 x 1280 and
// 1080 x 1920), frame step and draw: mode 0 redrawn in full (background,
// piles, the 52 cards and the stock's icon); 1 one card moves (its old and
// new places are repainted); 2 nothing changes (nothing is drawn).
#include <benchmark/benchmark.h>

#include "bench/TableBench.h"
#include "engine/ui/UICanvas.h"
#include "table/CardItemView.h"
#include "table/ViewManager.h"

using namespace engine;

namespace {

void BM_TableFrame(benchmark::State& state) {
    TableBenchScene scene(Quenbrook::Managers::ViewManager::BuiltInDeckLine(), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    auto* card = scene.table->Model().GetTableuStacks()[6]->getLastChildCard();
    Transform& moving = scene.table->ViewOf(*card)->transform();
    const Vector3 start = moving.position();
    const auto mode = state.range(0);
    const auto before = ui::UICanvas::Repaints();
    int frame = 0;
    for (auto _ : state) {
        float t = static_cast<float>(frame++ % 60) / 60.0f;
        if (mode == 1) moving.SetPosition({start.x - 300 * t, start.y + 200 * t, 0});
        scene.Frame(mode == 0);
    }
    const auto after = ui::UICanvas::Repaints();
    const double frames = static_cast<double>(frame);
    state.counters["pixels/frame"] = static_cast<double>(after.pixels - before.pixels) / frames;
    state.counters["full/frame"] = static_cast<double>(after.full - before.full) / frames;
    state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
}

}  // namespace

BENCHMARK(BM_TableFrame)
    ->ArgNames({"mode", "w", "h"})
    ->ArgsProduct({{0, 1, 2}, {720}, {1280}})
    ->ArgsProduct({{0, 1, 2}, {1080}, {1920}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
