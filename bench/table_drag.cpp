// links: table
// Frame time of the table scene (headless renderer, 720 x 1280) while the
// player drags a run of 12 face-up cards across the table: pointer event,
// frame step (the run follows the pointer) and a full redraw.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/state/GameData.h"
#include "rules/utilities/SolutionParser.h"
#include "table/CardItemView.h"
#include "table/TableView.h"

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

struct Scene {
    render::Renderer renderer;
    TableView* table = nullptr;
    std::unique_ptr<Quenbrook::logic::QuenbrookEngine> quenbrook;
    CardItem* king = nullptr;

    Scene() {
        auto root =
            std::filesystem::temp_directory_path() / ("quenbrook-bench-table-" + std::to_string(::getpid()));
        AppFolders::Init(root / "app");
        PlayerPrefs::Open(AppFolders::PrefsPath());
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        App::Reset();
        ui::EventSystem::Reset();
        ui::EventSystem::SetPollSdl(false);
        renderer.InitHeadless(720, 1280);
        ui::UICanvas::Install(&renderer);
        auto* canvas = ui::UICanvas::CreateRoot("Table Canvas");
        table = &TableView::Create(canvas->transform());
        auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(DeckLine());
        quenbrook = std::make_unique<Quenbrook::logic::QuenbrookEngine>(*cards);
        Quenbrook::RulesContext::Current().engine = quenbrook.get();
        auto stack = quenbrook->GetStackHolderId();
        table->viewController().Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(),
                                     stack.FOUNDATION_STACK_HOLDER(), stack.TABLEAU_STACK_HOLDER(),
                                     quenbrook->GetStartingCards(),
                                     Quenbrook::Interfaces::MakeDealContract());
        App::RunHeadlessFor(2.5);
        // The run goes from the stock's top onto column 7, each card on the one before.
        auto& model = table->Model();
        CardItem* on = model.GetTableuStacks()[6]->getLastChildCard();
        for (int i = 0; i < 12; ++i) {
            CardItem& card = *model.GetStockStack().getLastChildCard();
            card.openCard(true);
            model.MoveCard(card, *on, false);
            on = &card;
            if (i == 0) king = &card;
        }
        table->SetDistanceBetweenCard(true);
        App::RunHeadlessFor(0.5);
        table->pressByCard(*king);
        table->startDragCard(*king);
    }
    ~Scene() {
        ui::UICanvas::Uninstall();
        App::Reset();
        Quenbrook::RulesContext::Reset();
        PlayerPrefs::Close();
    }
};

void BM_TableDragOfTwelveCardRun(benchmark::State& state) {
    Scene scene;
    auto start = scene.table->ViewOf(*scene.king)->transform().position();
    int frame = 0;
    for (auto _ : state) {
        float t = static_cast<float>(frame++ % 120) / 120.0f;
        scene.table->dragCard({start.x - 600 * t, start.y - 500 * t, 0});
        App::Step(1.0 / 60.0);
        ui::UICanvas::DrawFrame(scene.renderer);
    }
    state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
}
BENCHMARK(BM_TableDragOfTwelveCardRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
