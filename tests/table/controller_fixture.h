/*
 * Gives each test its own data folder, preference store and freshly reset game state, then builds
 * a table scene that advances in virtual time. A test opens the scene, acts through taps or direct
 * calls on the view manager, runs some seconds so that the effects play out, and reads the pile
 * dump, the store or the recorded service calls. RestartApp carries a match from one scene to the
 * next through the preference store, so whatever GameData holds beyond that has to be set again
 * before the next OpenScene.
 */
#pragma once
// A headless table scene with the real game controller: table view, input
// lock, "View Manager", "Continue Game Mode" and "Game Flow", deck files in a
// private data folder, and services that record what the controller asks of
// the HUD, popups, sound and the later subsystems (with the time of each call).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DeckCodes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/UtilityCanvas.h"
#include "table/ContinueGameMode.h"
#include "table/GameFlow.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace controller_test {

using deck_codes::DeckLine;
using deck_codes::ParseCode;
using deck_codes::WinnableCodes;

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::ViewManager;
using Quenbrook::Models::CardItem;
using Quenbrook::Table::TableView;
using Quenbrook::Utilites::ContinueGameMode;
using Quenbrook::Utilites::GameFlow;

// Column tops Ad, 2d, Kh, 3c, As, 9h, 8s; the stock draws 2s, 5h, 7c first.
inline std::vector<std::string> SmallCodes() {
    // A card's id is its place in this list plus one. The first 28 codes fill the columns one
    // after another with 1 to 7 cards, the last of each being its top: 9h is the 21st code, so it
    // has id 21 and closes column six (1+2+3+4+5+6 = 21). The other 24 are the stock in drawing
    // order.
    return {"Ad", "4d", "2d", "5d", "6d", "Kh", "7d", "8d", "9d",  "3c", "10d", "Jd", "Qd",
            "Kd", "As", "Ah", "Qs", "2h", "3h", "4h", "9h", "5s",  "6s", "10h", "Jh", "Qh",
            "7h", "8s", "2s", "5h", "7c", "Ac", "2c", "4c", "5c",  "6c", "8c",  "9c", "10c",
            "Jc", "Qc", "Kc", "3s", "4s", "6h", "7s", "9s", "10s", "Js", "Ks",  "8h", "3d"};
}

// Every call as one line with the virtual time it came at.
struct Services : Quenbrook::Managers::IViewManagerServices {
    struct Call {
        float at;
        std::string what;
    };
    std::vector<Call> calls;
    // Answers that a test sets to steer the win sequence. OpenScene makes a new Services, so they
    // have to be set after it.
    bool xpEnough = false;
    bool reviewDue = false;
    std::function<void()> reviewClose;

    void Add(std::string what) { calls.push_back({engine::Time::time, std::move(what)}); }
    // Compares the whole text, arguments included: "VisibleButtonComplete 1" does not count the
    // calls with 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what ? 1 : 0;
        return n;
    }
    // Returns the first match, as a pointer into calls that the next Add may invalidate when the
    // vector grows.
    const Call* Find(const std::string& what) const {
        for (const auto& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }
    // Time of the first matching call, or -1 if there was none. Virtual time does not go below
    // zero, so -1 stands apart from a real time.
    float At(const std::string& what) const {
        const Call* c = Find(what);
        return c ? c->at : -1.0f;
    }

    void VisibleButtonComplete(bool v) override {
        Add(std::string("VisibleButtonComplete ") + (v ? "1" : "0"));
    }
    void ShowExpGain() override { Add("ShowExpGain"); }
    void ShowLevelUp() override { Add("ShowLevelUp"); }
    void ShowWin() override { Add("ShowWin"); }
    void ShowFeatureUnlocked(const std::string& f) override { Add("Unlocked " + f); }
    void PlaySound(const std::string& clip, float) override { Add("Sound " + clip); }
    void BlockAllInputs() override {
        Add("Block");
        // The base is still called after recording, so that the recorder adds to its behaviour and
        // does not replace it.
        IViewManagerServices::BlockAllInputs();
    }
    void UnBlockAllInputs() override {
        Add("UnBlock");
        IViewManagerServices::UnBlockAllInputs();
    }
    void LogEvent(const std::string& name, int) override { Add("Event " + name); }
    void AttributionStartingStreak(int) override { Add("af_starting_streak"); }
    bool isXPEnoughForNextLevel() override { return xpEnough; }
    bool ShowReviewIfDue(std::function<void()> onClose) override {
        // False lets the controller go on at once. True means a prompt is open, and the test ends
        // it by calling the kept reviewClose.
        if (!reviewDue) return false;
        Add("Review");
        reviewClose = std::move(onClose);
        return true;
    }
    void HudDailyChallengePressed() override { Add("HudDailyChallengePressed"); }
    void PlayMapEvent() override { Add("PlayMapEvent"); }
    int RemoteInt(const std::string& key, int fallback) override {
        return key == "enable_dc_level" ? 3 : fallback;
    }
};

class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests of one process and the process id separates test
        // processes running side by side, so no two share a folder.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-controller-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        // The store's path comes from AppFolders, so the folders have to be set up first.
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::EventSystem::SetPollSdl(false);
        engine::ui::UICanvas::Install();
        G().isOneCardSet = true;
        G().isAutoTapMoveSet = true;
        G().TutorialDone = true;
        // The level reached picks the line: 0 deals WinnableCodes, 1 deals SmallCodes.
        WriteDeckFile("g_config.txt", {DeckLine(WinnableCodes()), DeckLine(SmallCodes())});
    }

    void TearDown() override {
        // The scene goes first, while the canvas system, the app and the store it uses are still
        // there.
        DropScene();
        engine::ui::UICanvas::Uninstall();
        engine::ui::EventSystem::Reset();
        engine::App::Reset();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(root_, ec);
    }

    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }
    static void Run(double seconds) { engine::App::RunHeadlessFor(seconds); }

    static void WriteDeckFile(const std::string& name, const std::vector<std::string>& lines) {
        // Binary mode writes the line ends exactly as given; text mode on Windows would turn them
        // into two carriage returns and a newline.
        std::ofstream out(engine::AppFolders::DataPath() / name, std::ios::binary | std::ios::trunc);
        for (const auto& line : lines) out << line << "\r\n";
    }

    // The table scene as the scene builder lays it out, then its first frames
    // up to a settled table.
    void OpenScene(bool settle = true) {
        canvas = engine::ui::UICanvas::CreateRoot("Table Canvas", 0);
        table = &TableView::Create(canvas->transform());
        lockRoot = engine::ui::UICanvas::CreateRoot("Utility Canvas", 100);
        auto* blocker = engine::ui::UICanvas::CreateElement("Blocker", &lockRoot->transform(), {},
                                                            engine::ui::RectTransform::kCanvasSize);
        blocker->AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
        blocker->SetActive(false);
        lock = &lockRoot->AddComponent<UtilityCanvas>();
        lock->fullScreenInputBlocker = blocker;
        // Each scene starts with an empty call list. The view manager gets a plain pointer to it,
        // so an earlier scene has to be dropped before this line frees the old recorder.
        services = std::make_unique<Services>();
        managerObject = engine::GameObject::Create(ViewManager::kObjectName);
        vm = &managerObject->AddComponent<ViewManager>();
        vm->table = table;
        vm->services = services.get();
        continueObject = engine::GameObject::Create(ContinueGameMode::kObjectName);
        cgm = &continueObject->AddComponent<ContinueGameMode>();
        flowObject = engine::GameObject::Create(GameFlow::kObjectName);
        flow = &flowObject->AddComponent<GameFlow>();
        flow->viewManager = vm;
        // Without settling no frame has run yet, so a test can look at or change the scene before
        // its first one.
        if (settle) Run(5.0);
    }

    // Leaves the scene as a scene change does: every object of it destroyed.
    void DropScene() {
        // The null checks allow a second call, as when a test drops the scene itself and TearDown
        // does so again.
        for (engine::GameObject* go : {flowObject, continueObject, managerObject, lockRoot, canvas})
            if (go) engine::Destroy(go);
        flowObject = continueObject = managerObject = lockRoot = canvas = nullptr;
        vm = nullptr;
        cgm = nullptr;
        flow = nullptr;
        table = nullptr;
        engine::App::RunHeadless(2);
    }

    // A restart of the app: the scene is dropped, the game state is read back from the store.
    void RestartApp() {
        DropScene();
        // Saved after the drop, so that anything the scene stores while it goes is included.
        engine::PlayerPrefs::Save();
        // Read before the reset, which would lose it: a draw-three match has to come back as draw
        // three.
        const bool oneCard = G().isOneCardSet;
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        PlayerPrefManager::Get();
        G().isOneCardSet = oneCard;
        G().isAutoTapMoveSet = true;
        G().TutorialDone = true;
    }

    Quenbrook::Utilites::ViewHelper& Model() { return table->Model(); }
    CardItem& Card(const std::vector<std::string>& codes, const std::string& code) {
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return Model().getCardById(static_cast<int>(i) + 1);
        throw std::runtime_error("no card " + code);
    }
    // The player's tap on a face-up card, as its touch handler reports it.
    void TapCard(CardItem& card) {
        // Goes straight to the table, past the event system and its input blocker. No time passes
        // here, so the caller has to Run before it looks at the result.
        table->pressByCard(card);
        table->clickByCard(card, true);
    }
    // The player's tap on the stock, as the stock view reports it.
    void TapStock() {
        table->pressByDeck();
        // An empty stock is turned over instead of drawn from, so the same tap serves for both.
        if (Model().GetStockStack().hasChildCard())
            vm->OnClickDeck();
        else
            vm->OnTurnDeck();
    }
    // One line for each pile, with a tilde before a face-down card: "T2: ~8s 7h" is a covered 8s
    // under an open 7h.
    std::string Dump() { return Model().DumpPiles(); }

    std::filesystem::path root_;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* lockRoot = nullptr;
    engine::GameObject* managerObject = nullptr;
    engine::GameObject* continueObject = nullptr;
    engine::GameObject* flowObject = nullptr;
    TableView* table = nullptr;
    UtilityCanvas* lock = nullptr;
    ViewManager* vm = nullptr;
    ContinueGameMode* cgm = nullptr;
    GameFlow* flow = nullptr;
    std::unique_ptr<Services> services;
};

}  // namespace controller_test
