/*
 * Tests run one path: SetUp builds the scene, DealAndSettle deals FixtureCodes into both the rules
 * engine and the table model, and a tap or a direct callback then reaches Controller. Controller
 * asks the engine whether the move is legal and runs a command through the executor, and the
 * pictures catch up only while Run steps frames. Checks can therefore compare two states, the
 * model through Card and the drawn transforms through View, Where and DrawnPile. Both sides share
 * card ids that come from the order of the deal list.
 */
#pragma once
// A headless table scene for the table tests: a private app root and
// preference store, fresh game state, the table under a canvas, the shared
// input lock, and a small game controller over the real rules engine that
// turns the table's card actions into commands (as the game controller does).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UITestDriver.h"
#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/EngineManagerCommands.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/state/GameData.h"
#include "rules/utilities/SolutionParser.h"
#include "screens/UtilityCanvas.h"
#include "table/CardItemView.h"
#include "table/CardMove.h"
#include "table/MovementManager.h"
#include "table/TableLayout.h"
#include "table/TableView.h"
#include "tests/support/DeckCodes.h"

namespace table_test {

using deck_codes::DeckLine;
using deck_codes::ParseCode;

using Quenbrook::Models::CardItem;
using Quenbrook::Table::CardItemView;
using Quenbrook::Table::TableView;

// The fixture deal. Column tops Ad, 2d, Kh, 3c, As, 9h, 8s: the two aces go
// up, 8s fits on 9h; the stock draws 2s, 5h, 7c first.
inline std::vector<std::string> FixtureCodes() {
    // The order here is the card id, counted from 1: column n takes the next n cards, so the
    // columns use ids 1 to 28 and the stock starts at 29 with 2s. Tests rely on such ids (Ad is
    // 1), so moving an entry changes what they expect.
    return {// column 1
            "Ad",
            // column 2: face down, top
            "4d", "2d",
            // column 3
            "5d", "6d", "Kh",
            // column 4
            "7d", "8d", "9d", "3c",
            // column 5
            "10d", "Jd", "Qd", "Kd", "As",
            // column 6
            "Ah", "Qs", "2h", "3h", "4h", "9h",
            // column 7
            "5s", "6s", "10h", "Jh", "Qh", "7h", "8s",
            // stock, first drawn first
            "2s", "5h", "7c", "Ac", "2c", "4c", "5c", "6c", "8c", "9c", "10c", "Jc", "Qc", "Kc", "3s", "4s",
            "6h", "7s", "9s", "10s", "Js", "Ks", "8h", "3d"};
}

// What the table reports to the game controller, and the controller itself.
struct Controller : Quenbrook::Interfaces::ICardActions, Quenbrook::Interfaces::ITableHud {
    explicit Controller(TableView& table) : table(table) {}

    TableView& table;
    // The manager is built from the engine and the keeper, and the builder from the engine and the
    // manager. Declared in this order, they are destroyed in reverse, users before what they were
    // built from.
    std::unique_ptr<Quenbrook::logic::QuenbrookEngine> engine;
    std::unique_ptr<Quenbrook::logic::ManagerLogic> keeper;
    std::unique_ptr<Quenbrook::Commands::EngineManagerCommands> manager;
    std::unique_ptr<Quenbrook::Commands::CommandBuilder> builder;
    Quenbrook::Commands::CommandExecutor executor;
    // Callbacks append here before they decide anything, so refused actions show up too. HUD
    // button changes go to buttons instead, which keeps exact comparisons of this list free of
    // them.
    std::vector<std::string> log;
    std::vector<int> lastCandidates;
    // Time of each HUD action-button change: (time, on).
    std::vector<std::pair<float, bool>> buttons;

    void Deal(const std::vector<std::string>& codes) {
        auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(DeckLine(codes));
        // A failed parse leaves Deal here, before the previous game's objects are touched. The
        // assertion returns from this function only, not from the calling test.
        ASSERT_TRUE(cards);
        // Both were made from the old engine, so they go before it is replaced, builder first.
        builder.reset();
        manager.reset();
        engine = std::make_unique<Quenbrook::logic::QuenbrookEngine>(*cards);
        keeper = std::make_unique<Quenbrook::logic::ManagerLogic>();
        auto& ctx = Quenbrook::RulesContext::Current();
        // The context gets plain pointers while ownership stays here, so they must be set again on
        // each deal, when the old objects are destroyed.
        ctx.engine = engine.get();
        ctx.managerLogic = keeper.get();
        manager = std::make_unique<Quenbrook::Commands::EngineManagerCommands>(*engine, *keeper);
        builder =
            std::make_unique<Quenbrook::Commands::CommandBuilder>(*engine, *manager, table.viewController());
        auto stack = engine->GetStackHolderId();
        table.RemoveCards();
        table.viewController().Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(),
                                    stack.FOUNDATION_STACK_HOLDER(), stack.TABLEAU_STACK_HOLDER(),
                                    engine->GetStartingCards(), Quenbrook::Interfaces::MakeDealContract());
        keeper->InitScoring();
    }

    // A card with no better place only shakes and no command is run. Otherwise the engine picks
    // the destination, and the parent's face-up state is read before the move, because the move
    // itself may uncover it: taking 2d off the face-down 4d passes false. A parent that is not
    // found also passes false.
    void OnClickCard(int id, int parentId, bool can_undo) override {
        log.push_back("OnClickCard " + std::to_string(id) + " " + std::to_string(parentId));
        if (!engine->HasBetterPlace(id)) {
            table.viewController().ShakeCard(id);
            return;
        }
        table.movementManager().SetMovingSpeed(Quenbrook::Table::MovementManager::Speed::Move);
        int dest = engine->GetBetterPlace(id);
        CardItem* parent = table.Model().FindCardItem(parentId);
        executor.Execute(builder->CreateMoveCardCmd(id, dest, parentId, parent && parent->isOppened),
                         can_undo);
    }
    // Candidates are tried in the order given and the first legal one wins, so at most one command
    // runs. With 3c dropped on Kh none is accepted, and with a drop far from the piles the list is
    // empty; both fall through to the move back to the parent.
    void OnDropCard(int id, int parentId, const std::vector<int>& nearest, CardItem*) override {
        log.push_back("OnDropCard " + std::to_string(id) + " " + std::to_string(parentId));
        lastCandidates = nearest;
        for (int candidate : nearest) {
            if (!engine->CanAttach(id, candidate)) continue;
            table.movementManager().SetMovingSpeed(Quenbrook::Table::MovementManager::Speed::Move);
            CardItem* parent = table.Model().FindCardItem(parentId);
            executor.Execute(builder->CreateMoveCardCmd(id, candidate, parentId, parent && parent->isOppened),
                             true);
            return;
        }
        table.viewController().MoveCard(id, parentId, false, false);
    }
    void OnClickDeck() override {
        log.push_back("OnClickDeck");
        if (engine->IsDeckEmpty()) return;
        table.movementManager().SetMovingSpeed(Quenbrook::Table::MovementManager::Speed::Deck);
        auto& data = Quenbrook::Utilites::GameData::Instance();
        // The last draw may be short: with 2 cards left this gives 2, not 3. The count matters
        // only in draw-three mode.
        int n = std::min(engine->DeckRestCardsCount(), 3);
        executor.Execute(
            data.isOneCardSet ? builder->CreateShiftDeckCommand() : builder->CreateShiftDeckCommand(n), true);
    }
    void OnTurnDeck() override {
        log.push_back("OnTurnDeck");
        // The waste is turned over only when the stock is empty and the waste is not; with both
        // empty the call is just logged.
        if (engine->IsDeckEmpty() && !engine->IsWasteEmpty())
            executor.Execute(builder->CreateTurnDeckCommand(), true);
    }
    void OnClickAnywhere() override { log.push_back("OnClickAnywhere"); }

    void VisibleButtonsAction(bool visible, bool) override {
        // Stamped with engine time, so tests can compare it with the moments cards left the stock.
        buttons.emplace_back(engine::Time::time, visible);
    }
    void SwapPowerUpsPositionToLeft(bool left) override {
        log.push_back(left ? "PowerUpsLeft" : "PowerUpsRight");
    }
    void HideEventNotification() override { log.push_back("HideEventNotification"); }
};

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus counter gives each test its own folder, even when several test processes
        // run at once.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-table-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        // Input comes from UITestDriver alone, so real window events cannot disturb a test.
        engine::ui::EventSystem::SetPollSdl(false);
        engine::ui::UICanvas::Install();
        G().isOneCardSet = true;
        canvas = engine::ui::UICanvas::CreateRoot("Table Canvas", 0);
        table = &TableView::Create(canvas->transform());
        controller = std::make_unique<Controller>(*table);
        table->cardActions = controller.get();
        table->hud = controller.get();
        // The shared input lock: a full-screen blocker on a canvas above the table.
        auto* lockCanvas = engine::ui::UICanvas::CreateRoot("Utility Canvas", 100);
        auto* blocker = engine::ui::UICanvas::CreateElement("Blocker", &lockCanvas->transform(), {},
                                                            engine::ui::RectTransform::kCanvasSize);
        blocker->AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
        // Starts inactive, since an active full-screen blocker would swallow the first tap.
        blocker->SetActive(false);
        lock = &lockCanvas->AddComponent<UtilityCanvas>();
        lock->fullScreenInputBlocker = blocker;
    }

    void TearDown() override {
        // The controller refers to the table and its view controller, so it goes first, while the
        // scene still exists.
        controller.reset();
        engine::ui::UICanvas::Uninstall();
        engine::ui::EventSystem::Reset();
        engine::App::Reset();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        engine::PlayerPrefs::Close();
        // With an error code the removal reports failure instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }
    static void Run(double seconds) { engine::App::RunHeadlessFor(seconds); }

    // Deals the fixture and lets the deal play out.
    void DealAndSettle(bool oneCard = true) {
        G().isOneCardSet = oneCard;
        table->SetWastePileTransform(oneCard);
        controller->Deal(FixtureCodes());
        // The 28 column cards leave 0.03 s apart, about 0.84 s in all, and the buttons return 0.1
        // s later; the rest is margin for the last glides.
        Run(2.5);
    }

    // Turns a code into its id by its place in the deal list: "2s" is at index 28, so id 29. Needs
    // a deal first, and throws on a code that is not in the list.
    CardItem& Card(const std::string& code) {
        auto codes = FixtureCodes();
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return table->Model().getCardById(static_cast<int>(i) + 1);
        throw std::runtime_error("no card " + code);
    }
    CardItemView& View(const std::string& code) { return *table->ViewOf(Card(code)); }
    // Piles have views of their own under negative ids, such as -100 for the stock and -105 for
    // column 1.
    CardItemView& Pile(int id) { return *table->ViewOf(id); }
    engine::Vector2 Where(CardItemView& view) {
        auto p = view.transform().position();
        return {p.x, p.y};
    }
    // Card views lying on a pile in the drawn hierarchy, bottom first.
    std::vector<CardItemView*> DrawnPile(int pileId) {
        // Each card hangs under the card it lies on, so the walk goes down one child at a time
        // until no card is found. For column 2 it goes from pile -106 to 4d, then 2d.
        std::vector<CardItemView*> out;
        engine::Transform* at = &Pile(pileId).transform();
        for (;;) {
            CardItemView* next = nullptr;
            // Children without a card view, and pile roots, are skipped; if several cards match,
            // the last child wins.
            for (int i = 0; i < at->childCount(); ++i)
                if (auto* v = at->GetChild(i)->gameObject().GetComponent<CardItemView>();
                    v && !v->item->isRoot)
                    next = v;
            if (!next) return out;
            out.push_back(next);
            at = &next->transform();
        }
    }
    // Reads the picture, not the model: a card just uncovered is already open in the model while
    // this is still false.
    static bool FaceShown(CardItemView& v) { return v.faceImage->gameObject().activeSelf(); }

    std::filesystem::path root_;
    engine::GameObject* canvas = nullptr;
    TableView* table = nullptr;
    UtilityCanvas* lock = nullptr;
    std::unique_ptr<Controller> controller;
};

}  // namespace table_test
