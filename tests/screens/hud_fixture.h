/*
 * Runs a real HUD against fakes that write the calls they record into one ordered log, so a test
 * can check both what the HUD asked for and in which order. HudTest owns the log, and both fakes
 * only refer to it. SetUp opens private preferences and binds the fakes, after which a test may
 * adjust their public fields or the game data and then call Build. TearDown unbinds the fakes
 * before anything else, because they die with the fixture.
 */
#pragma once
// The table or home HUD as the scene builders make it, with recording fakes
// for the game controller and for everything the HUD reaches through its
// links (popups, ads, power-ups, remote values).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestDriver.h"
#include "platform/UrlOpener.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/SoundsManger.h"

namespace hudtest {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Utilites::GameData;

// What the fake interstitial does. None reports that no ad was shown, Dismissed reports a shown ad
// and leaves it to the test to signal the end, and Failed signals the end from inside the show
// call.
enum class Ad { None, Dismissed, Failed };

// One object plays both controller interfaces, so the locator can hand it out twice. Calls with
// empty bodies leave no trace in the log.
class FakeController : public Quenbrook::Interfaces::IHUDActions, public Quenbrook::Interfaces::ICardActions {
public:
    explicit FakeController(std::vector<std::string>& log) : log_(log) {}
    void OnBackToMenuPressed() override { log_.push_back("vm.OnBackToMenuPressed"); }
    void OnShowRulesPressed() override {}
    void OnOptionsPressed() override {}
    void OnNextLevelPressed() override { log_.push_back("vm.OnNextLevelPressed"); }
    void OnDailyChallengePressed() override { log_.push_back("vm.OnDailyChallengePressed"); }
    void OnEventsPlay() override { log_.push_back("vm.OnEventsPlay"); }
    void OnRestartPressed() override { log_.push_back("vm.OnRestartPressed"); }
    void OnHintsPressed() override { log_.push_back("vm.OnHintsPressed"); }
    void OnUndoPressed() override { log_.push_back("vm.OnUndoPressed"); }
    bool HasUndo() override { return hasUndo; }
    void OnClickCard(int, int, bool) override {}
    void OnDropCard(int, int, const std::vector<int>&, Quenbrook::Models::CardItem*) override {}
    void OnClickDeck() override {}
    void OnTurnDeck() override {}
    // Counted apart from the log, so touches do not shift the positions IndexOf returns.
    void OnClickAnywhere() override { ++touches; }

    bool hasUndo = true;
    int touches = 0;

private:
    std::vector<std::string>& log_;
};

class FakeLinks : public Quenbrook::Controllers::IHUDLinks {
public:
    explicit FakeLinks(std::vector<std::string>& log) : log_(log) {}
    void Log(const std::string& s) { log_.push_back(s); }

    // With Ad::Failed the finish handler runs before this returns true, so the HUD is re-entered
    // in the middle of its own call. The log entry is written first, which puts anything the
    // handler logs after it.
    bool ShowInterstitial() override {
        Log("ads.ShowInterstitial");
        if (ad == Ad::None) return false;
        if (ad == Ad::Failed) HUDController::OnInterstitialFinished();  // the show fails at once
        return true;
    }
    void ShowRewarded() override { Log("ads.ShowRewarded"); }
    void ShowNewGame() override { Log("pop.ShowNewGame"); }
    void ShowRestart() override { Log("pop.ShowRestart"); }
    void ShowNoHintsLeft() override { Log("pop.ShowNoHintsLeft"); }
    void ShowAddHint() override { Log("pop.ShowAddHint"); }
    void ShowAddUndo() override { Log("pop.ShowAddUndo"); }
    void ShowDailyChallenge() override { Log("pop.ShowDailyChallenge"); }
    void ShowExitGame() override { Log("pop.ShowExitGame"); }
    void CloseAllPopUps() override { Log("pop.CloseAllPopUps"); }
    bool PopUpsHandleBackKey() override { return false; }
    bool HasHint() override { return hasHint; }
    // Undo comes first: SaveInventory(2, 3) is logged as "save 2/3".
    void SaveInventory(int undo, int hints) override {
        Log("save " + std::to_string(undo) + "/" + std::to_string(hints));
    }
    void ClearAllDataCard(bool) override { Log("match.ClearAllDataCard"); }
    void ResetWandAndShuffleUsed() override { Log("powerups.Reset"); }
    void UpdateViewSettings() override { Log("view.UpdateViewSettings"); }
    void SetWastePileTransform(bool one) override {
        Log(std::string("view.SetWastePileTransform ") + (one ? "1" : "3"));
    }
    void SetOpenCardRange(float r) override {
        // The cast drops the fraction, so 37.9 is logged as 37.
        Log("view.SetOpenCardRange " + std::to_string(static_cast<int>(r)));
    }
    bool EventGraphicsUpdated() override { return eventArtReady; }
    bool NetworkReachable() override { return online; }
    void IntializeBannerAds() override { Log("ads.IntializeBannerAds"); }
    void ShowBanner() override { Log("ads.ShowBanner"); }
    // Answers from a scripted queue, one per direction. Each call is logged and uses up the front
    // date; an empty queue gives an empty string. The date passed in is ignored.
    std::string SelectedNextDate(const Quenbrook::Utilites::DateTime&, bool forward) override {
        Log(forward ? "calendar.forward" : "calendar.backward");
        auto& answers = forward ? forwardDates : backwardDates;
        if (answers.empty()) return {};
        auto next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    std::string WebHost() override { return webHost; }
    // Only logs the name; the current scene stays loaded, so the HUD can still be examined.
    void LoadScene(const std::string& name) override { Log("scene " + name); }

    Ad ad = Ad::None;
    bool online = false;
    std::vector<std::string> backwardDates, forwardDates;
    bool hasHint = true;
    bool eventArtReady = true;
    std::string webHost = "https://web.example";

private:
    std::vector<std::string>& log_;
};

// The HUD is not built in SetUp, so each test can prepare its data first.
class HudTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        static std::atomic<int> n{0};
        // Process id plus counter keeps parallel runs and successive tests apart. The folder is
        // still cleared first, since a process id can come round again.
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-hud-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        // The path comes from AppFolders, so Init has to succeed first. A failed ASSERT in SetUp
        // makes gtest skip the test body.
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Controllers::HUDLinks::Bind(&links);
        HUDController::gameControllerLocator = [this] {
            return HUDController::GameController{&controller, &controller};
        };
        platform::UrlOpener::Reset();
        platform::UrlOpener::SetMode(platform::UrlOpener::Mode::Record);
        auto& data = GameData::Instance();
        data.levelHints = 3;
        data.levelUndo = 3;
        // The rewarded amounts differ from each other and from the starting 3, so a logged total
        // can show which one was used.
        data.levelRewardedHints = 4;
        data.levelRewardedUndo = 5;
        data.isOneCardSet = true;
        engine::GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
            ->AddComponent<Quenbrook::Managers::SoundsManger>();
    }
    void TearDown() override {
        Quenbrook::Controllers::HUDLinks::Bind(nullptr);
        // The locator captures this fixture and is static, so it must not outlive the test.
        HUDController::gameControllerLocator = nullptr;
        ScreensTest::TearDown();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The preferences are closed before their folder goes. The error_code form keeps a failed
        // delete from throwing.
        std::filesystem::remove_all(root_, ec);
    }

    // Builds the scene's HUD and runs its first frame.
    HUDController* Build(const std::string& scene) {
        canvas = engine::ui::UICanvas::CreateRoot("Canvas", 0);
        hud = HUDController::BuildForScene(scene, canvas);
        Frames(1);
        return hud;
    }

    // Buttons standing in for the popups' buttons that lead into the game flows.
    void AddFlowButtons() {
        auto* popups = engine::ui::UICanvas::CreateRoot("Popups", 10);
        const std::pair<const char*, void (HUDController::*)()> buttons[] = {
            {"Next", &HUDController::OnNextLevelPressed},
            {"Restart", &HUDController::OnRestartPressed},
            {"PlayDaily", &HUDController::OnDailyChallengePressed},
            {"PlayEvent", &HUDController::OnEventsPlayPressed}};
        // Steps of 100 with a height of 80 leave a gap of 20, so no button covers another.
        float y = 400;
        for (auto [name, action] : buttons) {
            auto* o = Element(name, popups, {0, y}, {300, 80});
            o->AddComponent<engine::ui::Image>();
            // Points at the member, not its present value, so the buttons may be added before
            // Build. They may be pressed only once hud is set.
            auto* h = &hud;
            o->AddComponent<engine::ui::Button>().onClick.AddListener([h, action] { ((*h)->*action)(); });
            y -= 100;
        }
    }

    static bool Press(const std::string& path) { return engine::ui::UITestDriver::Press(path); }
    // Matches whole entries: "save" does not count "save 2/3".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    // Gives the first match, or -1 if there is none. As -1 is less than any real position, an
    // order check also needs to make sure the earlier entry exists.
    int IndexOf(const std::string& entry) const {
        auto it = std::find(log.begin(), log.end(), entry);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }
    static int OneShots(const std::string& clip) {
        int count = 0;
        for (const auto& r : engine::audio::AudioSystem::Instance().Record())
            if (r.kind == engine::audio::PlayRecord::Kind::OneShot && r.clip == clip) ++count;
        return count;
    }
    static bool Interactable(const HUDController::Btn& b) { return b.get() && b->interactable(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
    // parse the test goes on with default settings.
    static Quenbrook::Managers::PrefMainData SavedSetting() {
        auto text = engine::PlayerPrefs::GetString("Setting");
        auto parsed = Quenbrook::Managers::PlayerPrefManager::ParseSetting(text);
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(Quenbrook::Managers::PrefMainData{});
    }

    // Must stay declared before the two fakes, which take a reference to it when they are
    // constructed.
    std::vector<std::string> log;
    FakeController controller{log};
    FakeLinks links{log};
    engine::GameObject* canvas = nullptr;
    HUDController* hud = nullptr;
    std::filesystem::path root_;
};

}  // namespace hudtest
