/*
 * Builds a dealt table without a window, lets a benchmark advance it frame by frame, and tears it
 * down again. The constructor works on process-wide state (folders, prefs, game data, rules
 * context, app, event system), so it resets that first, then installs the renderer under the
 * canvas and connects the table view with the rules engine. Because that state is shared, only one
 * scene should be alive at a time.
 */
#pragma once
// A headless table scene for the benchmarks: a private app root and store,
// fresh game state, the off-screen renderer (720 x 1280 unless given), and the
// table view dealt from one deck line and settled.
#include <unistd.h>

#include <filesystem>
#include <memory>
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

struct TableBenchScene {
    engine::render::Renderer renderer;
    engine::GameObject* canvas = nullptr;
    Quenbrook::Table::TableView* table = nullptr;
    std::unique_ptr<Quenbrook::logic::QuenbrookEngine> quenbrook;

    explicit TableBenchScene(const std::string& deckLine, int width = 720, int height = 1280) {
        using namespace engine;
        // The process id keeps benchmark processes running side by side out of each other's
        // folders.
        root_ =
            std::filesystem::temp_directory_path() / ("quenbrook-bench-table-" + std::to_string(::getpid()));
        AppFolders::Init(root_ / "app");
        PlayerPrefs::Open(AppFolders::PrefsPath());
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        App::Reset();
        ui::EventSystem::Reset();
        ui::EventSystem::SetPollSdl(false);
        renderer.InitHeadless(width, height);
        ui::UICanvas::Install(&renderer);
        canvas = ui::UICanvas::CreateRoot("Table Canvas");
        table = &Quenbrook::Table::TableView::Create(canvas->transform());
        auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(deckLine);
        quenbrook = std::make_unique<Quenbrook::logic::QuenbrookEngine>(*cards);
        // The context gets a plain pointer; ownership stays with the scene, which is why the
        // destructor resets the context.
        Quenbrook::RulesContext::Current().engine = quenbrook.get();
        auto stack = quenbrook->GetStackHolderId();
        table->viewController().Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(),
                                     stack.FOUNDATION_STACK_HOLDER(), stack.TABLEAU_STACK_HOLDER(),
                                     quenbrook->GetStartingCards(),
                                     Quenbrook::Interfaces::MakeDealContract());
        App::RunHeadlessFor(2.5);
    }
    // The body runs before the members are destroyed, so the app, canvas and context are reset
    // while the renderer and rules engine still exist.
    ~TableBenchScene() {
        engine::App::Reset();
        engine::ui::UICanvas::Uninstall();
        Quenbrook::RulesContext::Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The error_code overload reports failure without throwing, which in a destructor would
        // end the process.
        std::filesystem::remove_all(root_, ec);
    }
    TableBenchScene(const TableBenchScene&) = delete;
    TableBenchScene& operator=(const TableBenchScene&) = delete;

    // One frame step and its draw: what changed is repainted, or, `full`, the whole frame.
    void Frame(bool full = false) {
        if (full) {
            renderer.InvalidateFrame();
            engine::App::MarkDirty();
        }
        // A fixed step makes animation progress depend on the frame count, not on how fast the
        // machine runs.
        engine::App::Step(1.0 / 60.0);
    }

private:
    std::filesystem::path root_;
};
