#pragma once
// The whole program, headless, on a data root prepared as a returning player
// would have it: the first-time tutorial switched off by remote
// configuration (served from 127.0.0.1) and the regular deck file holding a
// deal that plain play wins. Taps go through the UI's event path.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>
#include <atomic>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/game/Game.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestDriver.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/view/CardItem.h"
#include "rules/view/ViewHelper.h"
#include "screens/PopUpManager.h"
#include "table/CardItemView.h"
#include "table/CardItemsDeckView.h"
#include "table/ContinueGameMode.h"
#include "table/TableView.h"
#include "table/ViewManager.h"
#include "tests/support/DeckCodes.h"

namespace links_e2e {

using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Managers::ViewManager;
using Quenbrook::Models::CardItem;

// Serves one JSON object on every path, after `delay` (a slow host).
class ConfigServer {
public:
    explicit ConfigServer(std::string body, std::chrono::milliseconds delay = {})
        : body_(std::move(body)), delay_(delay) {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            std::this_thread::sleep_for(delay_);
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json"; }
    const std::string& Body() const { return body_; }
    int Requests() const { return requests_; }

private:
    std::string body_;
    std::chrono::milliseconds delay_;
    std::atomic<int> requests_{0};
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    return engine::App::RunHeadlessUntil(done, static_cast<int>(seconds * 60));
}
// Frames until `done`, giving worker threads (HTTP on loopback) real time:
// a millisecond's sleep per frame, up to `realSeconds` of wall time.
inline bool RunUntilServed(const std::function<bool()>& done, double realSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::App::RunHeadless(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
inline void RunFor(double seconds) {
    engine::App::RunHeadlessFor(seconds);
}

inline bool PopUpOpen(PopUpId id) {
    auto* p = PopUpManager::Instance();
    return p && p->IsOpen(id);
}

// The names of the open popups, for failure messages.
inline std::string OpenPopUps() {
    std::string open;
    for (int i = 0; i < Quenbrook::Managers::kPopUpCount; ++i)
        if (PopUpOpen(static_cast<PopUpId>(i)))
            open += std::string(PopUpManager::Row(static_cast<PopUpId>(i)).name) + " ";
    return open.empty() ? "none" : open;
}

// The object is on screen: it exists and it and its parents are active.
inline bool Shown(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}
inline bool Shown(const std::string& path) {
    return Shown(engine::GameObject::Find(path));
}

class LinksGame : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("quenbrook-links-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "files");
        auto config = nlohmann::json::parse(
            ReadFile(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data" / "remote_config.json"));
        config["enable_tutorial_mode"] = firstTimeTutorial;
        config["one_card_draw_option"] = true;
        server_ = std::make_unique<ConfigServer>(config.dump());
        // Values activated in an earlier run serve before the first fetch completes.
        std::ofstream(dir_ / "remote_config_active.json")
            << nlohmann::json{{"fetch_time", 0}, {"values", config}};
        std::ofstream(dir_ / "files" / "g_config.txt", std::ios::binary)
            << deck_codes::DeckLine(deck_codes::WinnableCodes()) << "\r\n";
    }

    void TearDown() override {
        game_.reset();
        server_.reset();
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }

    Quenbrook::GameOptions Options() const {
        Quenbrook::GameOptions o;
        o.dataDir = dir_.string();
        o.headless = true;
        o.width = width;
        o.height = height;
        o.remoteConfig = server_->Url();
        o.contentHost = contentHost;
        o.ads = ads;
        o.webHost = webHost;
        return o;
    }
    // Settings of the simulated ad network for the next launch.
    std::string ads;
    // Web host of the deck lists for the next launch (none: offline).
    std::string webHost;
    // The next launch's off-screen size and content host of the live events.
    int width = 540, height = 960;
    std::string contentHost;
    // A fresh player's first start: the tutorial deal and the table's
    // first-time tutorial on (set in a derived fixture's constructor).
    bool firstTimeTutorial = false;

    // A new run of the program on the same data root.
    void Launch() {
        game_.reset();
        game_ = std::make_unique<Quenbrook::GameSession>();
        ASSERT_TRUE(game_->Start(Options()));
    }
    void Quit() { game_.reset(); }

    // A new run that opens on the table, straight from the boot, and restores the stored match.
    void LaunchToTheStoredMatch() {
        Launch();
        ASSERT_TRUE(RunUntilServed([] { return engine::SceneManager::IsActive("GamePlay"); }));
        ASSERT_TRUE(RunUntil(
            [] {
                auto* cgm = Quenbrook::Utilites::ContinueGameMode::instance();
                return cgm && cgm->RestoreDone();
            },
            20));
        RunFor(1.0);
    }

    void BootToHome() {
        Launch();
        ASSERT_TRUE(RunUntilServed([] { return engine::SceneManager::IsActive("Homepage"); }));
        RunFor(1.0);
    }

    // Play from the home screen, then wait for the dealt table.
    void PlayFromHome() {
        ASSERT_TRUE(engine::ui::UITestDriver::Press("Play"));
        // The switch may wait on worker threads: fast frames alone may not give them the time.
        ASSERT_TRUE(RunUntilServed([] { return engine::SceneManager::IsActive("GamePlay"); }));
        ASSERT_TRUE(RunUntil([] { return CardsOnTable() > 0; }));
        RunFor(4.0);  // the deal glides in and the saved-match keeper arms
    }

    static int CardsOnTable() {
        auto* view = Quenbrook::RulesContext::Current().viewHelper;
        return view ? static_cast<int>(view->DumpPiles().size()) : 0;
    }
    static std::string Dump() {
        auto* view = Quenbrook::RulesContext::Current().viewHelper;
        return view ? view->DumpPiles() : std::string();
    }

    static Quenbrook::Table::TableView& Table() { return *Quenbrook::Table::TableView::instance(); }
    static ViewManager& Controller() { return *ViewManager::instance(); }

    static void TapObject(engine::GameObject& go) {
        auto* rt = go.GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rt, nullptr) << go.name();
        engine::ui::UITestDriver::Tap(rt->worldCenter());
    }
    static void TapCard(const CardItem& card) {
        auto* view = Table().ViewOf(card);
        ASSERT_NE(view, nullptr) << "card " << card.Id;
        TapObject(view->gameObject());
    }
    static void TapStock() { TapObject(Table().deckView().gameObject()); }

    // One step of plain play: a column top or the waste top onto a
    // foundation when one fits, else a tap on the stock. False when the
    // table is not there.
    static bool PlayStep() {
        auto* engine = ViewManager::instance() ? Controller().GetQuenbrook() : nullptr;
        if (!engine) return false;
        auto& model = Table().Model();
        auto fitsFoundation = [&](CardItem* card) {
            return card && !card->isRoot && card->isOppened && engine->HasBetterPlace(card->Id) &&
                   model.FindCardItem(engine->GetBetterPlace(card->Id))->CardInFoundationStack();
        };
        for (CardItem* column : model.GetTableuStacks())
            if (CardItem* top = column->getLastChildCard(); fitsFoundation(top)) {
                TapCard(*top);
                return true;
            }
        if (CardItem* waste = model.GetWasteStack().getLastChildCard(); fitsFoundation(waste)) {
            TapCard(*waste);
            return true;
        }
        TapStock();
        return true;
    }

    // Plain play until every column card is face up (the auto-complete offer).
    void PlayUntilAllOpen() {
        for (int step = 0; step < 250 && !Controller().GetQuenbrook()->IsTableauHasAllOpenCard(); ++step) {
            ASSERT_TRUE(PlayStep());
            RunFor(0.35);
        }
        ASSERT_TRUE(Controller().GetQuenbrook()->IsTableauHasAllOpenCard());
    }

    // After the experience gain (and any level-up): the review panel when it
    // is due (closed by its cross), then the win popup.
    static void ReachWinPopup() {
        auto review = [] {
            auto* panel = engine::GameObject::Find("Review Canvas/Review Panel");
            return panel && panel->activeInHierarchy();
        };
        ASSERT_TRUE(RunUntil([&] { return PopUpOpen(PopUpId::win) || review(); }, 3))
            << "open: " << OpenPopUps();
        if (review()) {
            EXPECT_FALSE(PopUpOpen(PopUpId::win)) << "the win popup waits for the review panel";
            ASSERT_TRUE(
                engine::ui::UITestDriver::Press("Review Canvas/Review Panel/Review Card/Close Button"));
        }
        ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::win); }, 2)) << "open: " << OpenPopUps();
    }

    // From the win animation's skip screen to the win popup, through any level-up.
    static void SkipToTheWinPopup() {
        ASSERT_TRUE(engine::ui::UITestDriver::Press("Win Anim Skip Input Screen"));
        ContinueToTheWinPopup();
    }
    // After the win animation: a level-up popup, when the win reached a new
    // level, is continued; then the win popup.
    static void ContinueToTheWinPopup() {
        ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::win) || PopUpOpen(PopUpId::levelUp); }, 10))
            << "open: " << OpenPopUps();
        if (PopUpOpen(PopUpId::levelUp)) {
            RunFor(0.5);
            ASSERT_TRUE(engine::ui::UITestDriver::Press("ContinueBtn"));
        }
        ReachWinPopup();
    }

    bool Screenshot(const std::string& name) {
        const auto path = dir_ / name;
        const bool ok = game_->Screenshot(path.string());
        if (ok && std::getenv("QUENBROOK_KEEP_SHOTS"))
            std::filesystem::copy_file(path,
                                       std::filesystem::path(std::getenv("QUENBROOK_KEEP_SHOTS")) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return ok;
    }

    std::filesystem::path dir_;
    std::unique_ptr<ConfigServer> server_;
    std::unique_ptr<Quenbrook::GameSession> game_;
};

}  // namespace links_e2e
