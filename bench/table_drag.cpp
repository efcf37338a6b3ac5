// links: table
// Frame time of the table scene (headless renderer, 720 x 1280 and 1080 x 1920) while the
// player drags a run of 12 face-up cards across the table: pointer event,
// frame step (the run follows the pointer) and its draw of what changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/TableBench.h"
#include "table/CardItemView.h"

using namespace engine;
using Quenbrook::Models::CardItem;
using Quenbrook::Table::TableView;

namespace {

// Stock entries 29..40 are the run, king of spades first (the stock's top).
std::string DeckLine() {
    std::vector<std::pair<int, int>> run;  // rank, suit
    const int suits[4] = {3, 1, 2, 0};
    for (int rank = 13; rank >= 2; --rank) run.emplace_back(rank, suits[(13 - rank) % 4]);
    std::vector<std::pair<int, int>> rest;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (std::find(run.begin(), run.end(), std::make_pair(rank, suit)) == run.end())
                rest.emplace_back(rank, suit);
    std::vector<std::pair<int, int>> order(rest.begin(), rest.begin() + 28);
    order.insert(order.end(), run.begin(), run.end());
    order.insert(order.end(), rest.begin() + 28, rest.end());
    std::string line;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i) line += "*";
        line += std::to_string(i + 1) + ":" + std::to_string(order[i].first) + ":" +
                std::to_string(order[i].second) + ":0";
    }
    return line;
}

// The drag starts on the king of spades, the bottom of a 12-card run laid
// from the stock's top onto column 7.
CardItem* LayRun(TableView& table) {
    auto& model = table.Model();
    CardItem* on = model.GetTableuStacks()[6]->getLastChildCard();
    CardItem* king = nullptr;
    for (int i = 0; i < 12; ++i) {
        CardItem& card = *model.GetStockStack().getLastChildCard();
        card.openCard(true);
        model.MoveCard(card, *on, false);
        on = &card;
        if (i == 0) king = &card;
    }
    table.SetDistanceBetweenCard(true);
    App::RunHeadlessFor(0.5);
    table.pressByCard(*king);
    table.startDragCard(*king);
    return king;
}

}  // namespace

void BM_TableDragOfTwelveCardRun(benchmark::State& state) {
    TableBenchScene scene(DeckLine(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CardItem* king = LayRun(*scene.table);
    auto start = scene.table->ViewOf(*king)->transform().position();
    int frame = 0;
    for (auto _ : state) {
        float t = static_cast<float>(frame++ % 120) / 120.0f;
        scene.table->dragCard({start.x - 600 * t, start.y - 500 * t, 0});
        scene.Frame();
    }
    state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
}
BENCHMARK(BM_TableDragOfTwelveCardRun)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
