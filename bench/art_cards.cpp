// links: engine_art
// Start-up cost of the drawn art: one face set (52 faces) at the reference
// card size, a back, a full-screen background and the HUD icons.
#include <benchmark/benchmark.h>

#include "engine/art/CardArt.h"

namespace art = engine::art;

// Arguments are the face set and the larger-print switch. One iteration draws 4 suits x 13 ranks =
// 52 faces, so the reported time is for a whole set, not for one card.
static void BM_FaceSet(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    const bool larger = state.range(1) != 0;
    for (auto _ : state) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                auto face = art::DrawCardFace(set, rank, suit, larger, art::kCardWidth, art::kCardHeight);
                benchmark::DoNotOptimize(face.get());
            }
        }
    }
    // Set after the loop, so building the label is not timed.
    state.SetLabel(art::GetFaceSetInfo(set).name + (larger ? " larger" : ""));
}
// The product of the two lists gives 3 x 2 = 6 separate runs.
BENCHMARK(BM_FaceSet)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

static void BM_CardBack(benchmark::State& state) {
    for (auto _ : state) {
        auto back = art::DrawCardBack(static_cast<int>(state.range(0)), art::kCardWidth, art::kCardHeight);
        benchmark::DoNotOptimize(back.get());
    }
}
// DenseRange includes both ends: five runs, for backs 0 to 4.
BENCHMARK(BM_CardBack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

static void BM_Background(benchmark::State& state) {
    for (auto _ : state) {
        auto bg =
            art::DrawBackground(static_cast<int>(state.range(0)), art::kCanvasWidth, art::kCanvasHeight);
        benchmark::DoNotOptimize(bg.get());
    }
}
BENCHMARK(BM_Background)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

static void BM_AllIcons(benchmark::State& state) {
    for (auto _ : state) {
        // Count serves as the end marker, so the ids must run from 0 without gaps; an icon added
        // before it is drawn here with no change to the loop.
        for (int i = 0; i < static_cast<int>(art::IconId::Count); ++i) {
            auto icon = art::DrawIcon(static_cast<art::IconId>(i), 96);
            benchmark::DoNotOptimize(icon.get());
        }
    }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond);
