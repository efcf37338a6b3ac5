// links: table
// Frame time of the table scene (headless renderer, 720 x 1280) while a win
// effect plays over a dealt table: 0 the bouncing cards with their trails,
// 1 the fan of kings. Frame step and a full redraw.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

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
#include "table/TableView.h"
#include "table/WinEffects.h"

using namespace engine;

namespace {

// Pack order: every card in its suit's run, first dealt first.
std::string PackOrderLine() {
    std::string line;
    for (int i = 0; i < 52; ++i) {
        if (i) line += "*";
        line +=
            std::to_string(i + 1) + ":" + std::to_string(i % 13 + 1) + ":" + std::to_string(i / 13) + ":0";
    }
    return line;
}

void BM_TableWinEffect(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("quenbrook-bench-win-" + std::to_string(::getpid()));
    AppFolders::Init(root / "app");
    PlayerPrefs::Open(AppFolders::PrefsPath());
    Quenbrook::Utilites::GameData::ResetForTests();
    Quenbrook::RulesContext::Reset();
    App::Reset();
    ui::EventSystem::Reset();
    ui::EventSystem::SetPollSdl(false);
    render::Renderer renderer;
    renderer.InitHeadless(720, 1280);
    ui::UICanvas::Install(&renderer);
    {
        auto* canvas = ui::UICanvas::CreateRoot("Table Canvas");
        auto& table = Quenbrook::Table::TableView::Create(canvas->transform());
        auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(PackOrderLine());
        Quenbrook::logic::QuenbrookEngine quenbrook(*cards);
        Quenbrook::RulesContext::Current().engine = &quenbrook;
        auto stack = quenbrook.GetStackHolderId();
        table.viewController().Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(),
                                    stack.FOUNDATION_STACK_HOLDER(), stack.TABLEAU_STACK_HOLDER(),
                                    quenbrook.GetStartingCards(), Quenbrook::Interfaces::MakeDealContract());
        App::RunHeadlessFor(2.5);
        auto effects = Quenbrook::Table::BuildWinEffects(&canvas->transform());
        effects[static_cast<size_t>(state.range(0))]->SetActive(true);
        App::RunHeadlessFor(1.5);  // the first waves are out
        for (auto _ : state) {
            App::Step(1.0 / 60.0);
            ui::UICanvas::DrawFrame(renderer);
        }
        state.counters["drawCalls"] = renderer.Stats().drawCalls;
        App::Reset();
    }
    ui::UICanvas::Uninstall();
    Quenbrook::RulesContext::Reset();
    PlayerPrefs::Close();
    std::filesystem::remove_all(root);
}

}  // namespace

BENCHMARK(BM_TableWinEffect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
