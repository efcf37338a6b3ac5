// Scene transitions and the session clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/context/IAnalyticsReports.h"
#include "services/SceneLoader.h"
#include "services/SessionTime.h"

namespace boottest {
namespace {

using Quenbrook::Utilites::GameData;

// Counts the calls that reach the loader's static hooks; assigning {} starts the count afresh.
struct Hooks {
    int blocks = 0, winClosed = 0, tutorials = 0;
};

class SceneLoaderTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // The hooks are static and capture this fixture, so TearDown must clear them before the
        // fixture is destroyed.
        SceneLoader::blockAllInputs = [this] { ++hooks.blocks; };
        SceneLoader::closeWinPopup = [this] { ++hooks.winClosed; };
        SceneLoader::startHomepageTutorial = [this] { ++hooks.tutorials; };
        // Each scene carries a loader that opens the other one.
        for (const char* name : {"Homepage", "Gameplay", "Other"}) {
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                // The builder runs each time the scene is loaded, so the count shows whether a
                // transition loaded it twice.
                ++built[name];
                auto* overlay = engine::GameObject::Create("Fade");
                auto& group = overlay->AddComponent<engine::ui::CanvasGroup>();
                // Starts opaque, so an alpha of 0 later proves that the loader hid it.
                group.SetAlpha(1);
                auto* holder = engine::GameObject::Create("Scene Loader");
                // The holder stays inactive until the fields are filled, so activation finds the
                // overlay and the scale list in place.
                holder->SetActive(false);
                auto& l = holder->AddComponent<SceneLoader>();
                // Homepage leads to Gameplay; Gameplay and Other both lead to Homepage.
                l.SceneToLoad = std::string(name) == "Homepage" ? "Gameplay" : "Homepage";
                l.fadeInOutCanvas = &group;
                for (int i = 0; i < 3; ++i)
                    l.fadeOutScaleObjects.emplace_back(
                        engine::GameObject::Create("Scaled " + std::to_string(i)));
                holder->SetActive(true);
                // Both pointers refer to the scene built last. After a switch, read them again
                // rather than keep a copy, as the old objects belong to the scene that was left.
                loader = &l;
                fade = &group;
            });
        }
    }
    void TearDown() override {
        SceneLoader::blockAllInputs = nullptr;
        SceneLoader::closeWinPopup = nullptr;
        SceneLoader::startHomepageTutorial = nullptr;
        BootTest::TearDown();
    }
    void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        // The requested scene becomes active with the next frame, not inside LoadScene.
        Frames(1);
        ASSERT_TRUE(engine::SceneManager::IsActive(scene));
    }
    static float ScaleOf(int i) {
        return engine::GameObject::Find("Scaled " + std::to_string(i))->transform().localScale().x;
    }

    Hooks hooks;
    std::map<std::string, int> built;
    SceneLoader* loader = nullptr;
    engine::ui::CanvasGroup* fade = nullptr;
};

TEST_F(SceneLoaderTest, CreatedLoaderHidesTheOverlay) {
    Open("Gameplay");
    EXPECT_EQ(fade->alpha(), 0);
    EXPECT_EQ(hooks.blocks, 0);
}

TEST_F(SceneLoaderTest, LoadGameplayWaitsThenActivatesOnceLoaded) {
    Open("Homepage");
    loader->LoadGameplay();
    EXPECT_EQ(hooks.blocks, 1) << "input is blocked as the transition starts";
    EXPECT_FALSE(loader->allowLoading);
    // Stops just short of the 0.4 s delay.
    engine::App::RunHeadlessFor(0.35);
    EXPECT_FALSE(loader->asyncLoad) << "the load starts after 0.4 s";
    EXPECT_TRUE(engine::App::RunHeadlessUntil([&] { return loader->allowLoading; }, 10));
    ASSERT_TRUE(
        engine::App::RunHeadlessUntil([] { return engine::SceneManager::IsActive("Gameplay"); }, 120));
    EXPECT_EQ(built["Gameplay"], 1);
    // 2.9 s is the length of the Homepage fade, and the clock started at zero in SetUp, so the
    // switch must come before such a fade could end.
    EXPECT_LT(engine::Time::timeAsDouble, 2.9) << "the switch does not wait for the fade";
}

TEST_F(SceneLoaderTest, GoBackWaitsLongerOrOnlyStartsTheHomeTutorial) {
    Open("Gameplay");
    loader->GoBackToGamePlay();
    // Lies between the 0.4 s of the way to Gameplay and the 0.6 s of the way back, so a loader
    // that used the shorter delay here would fail.
    engine::App::RunHeadlessFor(0.5);
    EXPECT_FALSE(loader->asyncLoad) << "the back transition waits 0.6 s";
    ASSERT_TRUE(
        engine::App::RunHeadlessUntil([] { return engine::SceneManager::IsActive("Homepage"); }, 120));

    GameData::Instance().forceHomepageTutorial = true;
    Open("Gameplay");
    // Drops the calls counted during the first transition, so the numbers below belong to the
    // tutorial path alone.
    hooks = {};
    loader->GoBackToGamePlay();
    engine::App::RunHeadlessFor(2);
    EXPECT_TRUE(engine::SceneManager::IsActive("Gameplay")) << "nothing loads";
    EXPECT_EQ(fade->alpha(), 0) << "nothing fades";
    EXPECT_EQ(hooks.blocks, 0);
    EXPECT_EQ(hooks.winClosed, 1);
    EXPECT_EQ(hooks.tutorials, 1);
}

TEST_F(SceneLoaderTest, FadeAndScaleLengthsDependOnTheScene) {
    struct Row {
        const char* scene;
        float duration;
    };
    for (const Row& r : {Row{"Homepage", 2.9f}, Row{"Other", 1.0f}}) {
        SCOPED_TRACE(r.scene);
        // Restarts engine time and state for each scene; the builders registered in SetUp can
        // still be used afterwards.
        ResetAll();
        Open(r.scene);
        loader->FadeVisualElements(true);
        // Scale-ups start 0.2 s apart, in list order.
        engine::App::RunHeadlessFor(0.1);
        EXPECT_GT(ScaleOf(0), 1);
        EXPECT_EQ(ScaleOf(1), 1);
        // Now at 0.3 s: the second object started at 0.2 s, while the third waits until 0.4 s.
        engine::App::RunHeadlessFor(0.2);
        EXPECT_GT(ScaleOf(1), 1);
        EXPECT_EQ(ScaleOf(2), 1);
        // Adds 0.65 s to reach 0.95 s, where even the 1 s fade is unfinished.
        engine::App::RunHeadlessFor(0.95 - 0.3);
        EXPECT_LT(fade->alpha(), 1) << "still fading just before 1 s";
        // Ends 0.45 s after the fade length, at 3.35 s or 1.45 s, which also gives the third
        // scale-up, begun at 0.4 s, time to finish.
        engine::App::RunHeadlessFor(r.duration - 0.95 + 0.45);
        EXPECT_FLOAT_EQ(fade->alpha(), 1);
        EXPECT_FLOAT_EQ(ScaleOf(2), 1.2f);
        if (r.duration > 2) {
            // The 2.9 s fade is well short of opaque at 1 s; the 1 s one is done.
            ResetAll();
            // The run above is already past 1 s, so the long fade is started again to look at it
            // at 1.05 s.
            Open(r.scene);
            loader->FadeVisualElements(true);
            engine::App::RunHeadlessFor(1.05);
            EXPECT_LT(fade->alpha(), 0.9f);
        }
    }
}

// Both reports go into one list, so their order is checked along with their values.
class SessionStats : public Quenbrook::Interfaces::IAnalyticsReports {
public:
    void AnalyticsMovesPerSession(int session, int moves) override { calls.push_back({session, moves}); }
    void AnalyticsTimePerSession(int session, int time) override { calls.push_back({session, time}); }
    std::vector<std::pair<int, int>> calls;
};

class SessionTimeTest : public BootTest {};

TEST_F(SessionTimeTest, CountsWholeSecondsAcrossSceneChanges) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("A");
    Frames(1);
    auto& clock = engine::GameObject::Create("Session Time")->AddComponent<SessionTime>();
    Frames(1);  // first frame: stopped at 0
    auto& data = GameData::Instance();
    engine::App::RunHeadlessFor(2);
    EXPECT_EQ(data.lastSessionTime, 0) << "stopped until started";

    clock.StartTimer();
    // 59 frames are 59/60 s, just short of a second; two more make 61/60 s and the count turns to
    // 1.
    Frames(59);
    EXPECT_EQ(data.lastSessionTime, 0) << "0 until a full second has been counted";
    Frames(2);
    EXPECT_EQ(data.lastSessionTime, 1);

    engine::SceneManager::LoadScene("B");
    // 61/60 s plus 2 s is just over 3 s, so the result is 3 only if the clock outlives scene A and
    // goes on counting.
    engine::App::RunHeadlessFor(2);
    ASSERT_EQ(SessionTime::Instance, &clock);
    EXPECT_EQ(data.lastSessionTime, 3);
}

TEST_F(SessionTimeTest, ReportsThePreviousSessionAfterTheSecond) {
    SessionStats stats;
    Quenbrook::RulesContext::Current().analyticsService = &stats;
    auto& clock = engine::GameObject::Create("Session Time")->AddComponent<SessionTime>();
    auto& data = GameData::Instance();
    struct Row {
        int countBefore;  // not yet incremented for this start
        bool reported;
    };
    // A count of 1 or 2 sends nothing. With 3, the values are reported for session 2, the one
    // before, moves first and then time.
    for (const Row& r : {Row{1, false}, Row{2, false}, Row{3, true}, Row{9, true}}) {
        // Values are set again for each row, because a report sets moves and time back to 0.
        data.UserSessionCount = r.countBefore;
        data.lastSessionMoves = 40;
        data.lastSessionTime = 75;
        stats.calls.clear();
        clock.SendLastSessionGameStats();
        if (r.reported) {
            EXPECT_EQ(stats.calls,
                      (std::vector<std::pair<int, int>>{{r.countBefore - 1, 40}, {r.countBefore - 1, 75}}));
            EXPECT_EQ(data.lastSessionMoves, 0);
            EXPECT_EQ(data.lastSessionTime, 0);
        } else {
            EXPECT_TRUE(stats.calls.empty()) << r.countBefore;
            // Without a report the stored time is kept rather than cleared.
            EXPECT_EQ(data.lastSessionTime, 75);
        }
    }
    // stats is a local object, so the context must let go of it before the test returns.
    Quenbrook::RulesContext::Current().analyticsService = nullptr;
}

}  // namespace
}  // namespace boottest
