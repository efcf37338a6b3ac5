// links: table
// Cost of one frame of the dealt table (headless renderer, 720 x 1280), frame
// step and draw: 0 redrawn in full, as every frame was before frames repainted
// only what changed; 1 one card moves (its old and new places are repainted);
// 2 nothing changes (nothing is drawn).
#include <benchmark/benchmark.h>

#include "bench/TableBench.h"
#include "engine/ui/UICanvas.h"
#include "table/CardItemView.h"
#include "table/ViewManager.h"

using namespace engine;

namespace {

void BM_TableFrame(benchmark::State& state) {
    TableBenchScene scene(Quenbrook::Managers::ViewManager::BuiltInDeckLine());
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
}

}  // namespace

BENCHMARK(BM_TableFrame)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
