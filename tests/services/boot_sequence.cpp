// The boot run headless on the virtual clock, offline, to its scene switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "boot_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/KSUpdateController.h"
#include "rules/json/DataUtils.h"
#include "services/FirebaseManager.h"
#include "services/ServerManager.h"
#include "services/SessionTime.h"

namespace boottest {
namespace {

using Quenbrook::Managers::ServerManager;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::JSON::DataUtils;

int EventCount(const std::string& name) {
    const auto& records = platform::Analytics::Recorded();
    return static_cast<int>(std::count_if(
        records.begin(), records.end(),
        [&](const platform::AnalyticsRecord& r) { return r.kind == "event" && r.name == name; }));
}

// An update check that finds a newer version.
class UpdateFound : public Ostrakit::UpdateModule::KSUpdateController {
public:
    bool forced = false;
    int panelsShown = 0;
    bool isUpdateAvailable() override {
        if (auto* b = Ostrakit::UpdateModule::KSUpdateBehaviour::Instance()) b->isForcedUpdate = forced;
        return true;
    }
    void showUpdatePanel() override { ++panelsShown; }
};

// A consent step that waits for the plug-in's answer.
class ConsentPending : public Ostrakit::MediationService::KSMediationBehaviour {
public:
    void Start() override {}
};

// Records each new width of the loading bar, after the frame's updates.
class BarWatcher : public engine::Component {
public:
    std::vector<float>* widths = nullptr;
    void LateUpdate() override {
        if (!widths || !engine::SceneManager::IsActive("Loading")) return;
        if (auto* bar = engine::GameObject::Find(Quenbrook::Services::kLoadingBar)) {
            float w = engine::ui::RectOf(*bar).sizeDelta().x;
            if (widths->empty() || widths->back() != w) widths->push_back(w);
        }
    }
};

class BootSequenceTest : public BootTest {
protected:
    // Frames until `done` (or maxFrames); records each new bar width.
    bool Run(const std::function<bool()>& done, int maxFrames = 3000) {
        return engine::App::RunHeadlessUntil(
            [&] {
                // Worker answers (the remote fetch from file) need a moment of real time.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return done();
            },
            maxFrames);
    }
    static ServerManager* Boot() {
        auto* go = engine::GameObject::Find(Quenbrook::Services::kServerManagerObject);
        return go ? go->GetComponent<ServerManager>() : nullptr;
    }
    void StartBoot() {
        auto* watcher = engine::GameObject::Create("Bar Watcher");
        watcher->AddComponent<BarWatcher>().widths = &widths;
        engine::DontDestroyOnLoad(watcher);
        widths.clear();
        Quenbrook::Services::RegisterScenes();
        engine::SceneManager::LoadScene(ServerManager::kLoadingScene);
    }
    static bool On(const char* scene) { return engine::SceneManager::IsActive(scene); }
    // Past the bar's first full-width frame.
    static bool BarFull() {
        auto* boot = Boot();
        return boot && boot->loadprogress > 0.8f;
    }

    std::vector<float> widths;
};

TEST_F(BootSequenceTest, OfflineFirstRunReachesHomepage) {
    StartBoot();
    ASSERT_TRUE(Run([] { return On("Homepage"); }));

    // Waits of 2 s, 0.8 s and 2 s lie behind the switch.
    EXPECT_GE(engine::Time::timeAsDouble, 4.8);
    EXPECT_EQ(widths, (std::vector<float>{20, 300, 600})) << "bar: 20 until consent, then 300, then full";

    auto& data = GameData::Instance();
    EXPECT_TRUE(data.FirstLoaded);
    EXPECT_EQ(data.UserSessionCount, 1);
    EXPECT_EQ(data.sessionCount, 1) << "the review session count";
    EXPECT_FALSE(data.FirstDay.empty()) << "the ad-frequency rules stamp the first day";
    EXPECT_EQ(engine::App::targetFrameRate, 60);
    for (const std::string& file : {DataUtils::kRegularFile, DataUtils::kDailyFile, DataUtils::kTutorialFile})
        EXPECT_TRUE(ReadData(file)) << file;

    // The long-lived services survive the switch; the loading scene's objects do not.
    ASSERT_NE(SessionTime::Instance, nullptr);
    EXPECT_TRUE(SessionTime::Instance->isRunning);
    EXPECT_NE(Quenbrook::Managers::Analytics::FirebaseManager::instance, nullptr);
    EXPECT_EQ(Boot(), nullptr);
    EXPECT_NE(engine::GameObject::Find(Quenbrook::Services::kTableCanvas), nullptr);

    // First session with the tutorial deck pending: the loading event once per
    // StartLoading run, the game-scene event on every full frame before the switch.
    ASSERT_TRUE(data.TutorialDeck);
    EXPECT_EQ(EventCount("FTUX_Loading_Screen_Displayed"), 2);
    EXPECT_GE(EventCount("FTUX_Game_Scene_Displayed"), 1);
}

TEST_F(BootSequenceTest, FirstSessionOpensTableWhenRemoteAsks) {
    WriteResource("remote_config.json", R"({"default_load_scene": 2})");
    Quenbrook::Services::Configure({});
    bool contentBuilt = false;
    Quenbrook::Services::AddSceneContent("GamePlay", [&](engine::Scene&) { contentBuilt = true; });
    StartBoot();
    ASSERT_TRUE(Run([] { return On("Gameplay") || On("Homepage"); }));
    EXPECT_TRUE(On("Gameplay"));
    EXPECT_TRUE(On("GamePlay")) << "the table scene answers to the name the HUD checks";
    EXPECT_TRUE(contentBuilt);
}

TEST_F(BootSequenceTest, LaterSessionResumesMatchAndSurvivesCorruptRecords) {
    // A first session that was saved once (as the first touch on the table does).
    StartBoot();
    ASSERT_TRUE(Run([] { return On("Homepage"); }));
    Quenbrook::Managers::PlayerPrefManager::Set();
    engine::PlayerPrefs::SetString("StatusInMatch", R"({"score":10,"timer":30,"move":4})");
    engine::PlayerPrefs::SetString("EventSettings", "{broken");
    engine::PlayerPrefs::SetString("Player Rewards", "[[[");
    engine::PlayerPrefs::Save();

    ResetAll();
    StartBoot();
    ASSERT_TRUE(Run([] { return On("Gameplay"); }));
    EXPECT_EQ(GameData::Instance().UserSessionCount, 2);
    EXPECT_TRUE(GameData::Instance().isGameInMiddle);

    // Third start with the match record itself corrupt: home, no crash, no hang.
    Quenbrook::Managers::PlayerPrefManager::Set();
    engine::PlayerPrefs::SetString("StatusInMatch", "{\"move\":");
    engine::PlayerPrefs::SetString("Setting", "not a record");
    engine::PlayerPrefs::Save();
    ResetAll();
    StartBoot();
    ASSERT_TRUE(Run([] { return On("Homepage"); }));
    EXPECT_FALSE(GameData::Instance().isGameInMiddle);
}

TEST_F(BootSequenceTest, BarWaitsForConsentHoweverLong) {
    auto* ads = engine::GameObject::Create("Mediation");
    ads->AddComponent<ConsentPending>();  // the first facade: the loading scene's own steps aside
    StartBoot();
    Run([] { return false; }, 60 * 30);
    EXPECT_TRUE(On("Loading"));
    EXPECT_EQ(widths, (std::vector<float>{20}));

    Ostrakit::MediationService::KSMediationBehaviour::Instance()->OnConsentStatusReceived("obtained");
    ASSERT_TRUE(Run([] { return On("Homepage"); }, 10));
    EXPECT_EQ(widths, (std::vector<float>{20, 300, 600}));
}

TEST_F(BootSequenceTest, UpdatePanelHoldsTheStart) {
    struct Row {
        bool forced;
        bool pressUpdate;  // else the continue button
        bool released;
    };
    const Row rows[] = {{false, false, true}, {false, true, true}, {true, true, false}};
    for (const Row& r : rows) {
        ResetAll();
        // The first update controller is the one the boot asks.
        auto* module = engine::GameObject::Create("Update Module");
        module->AddComponent<Ostrakit::UpdateModule::KSUpdateBehaviour>();
        auto& update = module->AddComponent<UpdateFound>();
        update.forced = r.forced;
        update.url = "store:quenbrook";
        engine::DontDestroyOnLoad(module);
        StartBoot();
        ASSERT_TRUE(Run(BarFull));
        Run([] { return false; }, 120);
        ASSERT_TRUE(On("Loading")) << "an update found holds the start";
        EXPECT_EQ(update.panelsShown, 1);
        EXPECT_FALSE(Boot()->isDone);

        if (r.pressUpdate)
            Boot()->UpdateGame();
        else
            Boot()->CancelUpdate();
        Run([] { return On("Homepage"); }, 120);
        EXPECT_EQ(On("Homepage"), r.released) << "forced " << r.forced << ", update button " << r.pressUpdate;
        EXPECT_EQ(update.openedUrls.size(), r.pressUpdate ? 1u : 0u);
    }
}

}  // namespace
}  // namespace boottest
