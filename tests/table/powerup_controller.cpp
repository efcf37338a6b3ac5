// The power-up controller: which payment each dialogue offers, the coin
// payments without a target, the stuck bubble, and the home scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/CoinsController.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "table/powerups/PowerUpController.h"
#include "table/powerups/PowerUpHooks.h"

namespace {

using Quenbrook::Controllers::PowerUpController;
using Quenbrook::Controllers::PowerUpRemote;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::PowerUpHooks;
using PowerupType = PowerUpController::PowerupType;

// Stands in for the remote settings. The controller keeps only a pointer to it, so a test changes
// a field and the next read sees it. The defaults have both power-ups on, no fallback, and a
// bubble after three recycles without gain.
struct FakeRemote : PowerUpRemote {
    bool fallback = false, shuffleOn = true, wandOn = true;
    // As the table of dialogue cases below expects, mode 2 offers the video, mode 3 offers coins
    // when the balance covers the price, and mode 1 offers neither.
    int shuffleMode = 2, wandMode = 2, limit = 3;
    bool FallbackRewardedAds() override { return fallback; }
    bool ShuffleEnabled() override { return shuffleOn; }
    bool WandEnabled() override { return wandOn; }
    int ShuffleMode() override { return shuffleMode; }
    int WandMode() override { return wandMode; }
    int DisplayLimit() override { return limit; }
};

// Each test gets its own folder and preference store, and the global state is reset on both sides
// of it. Hooks, rules context and controller all point into this object, so TearDown has to cut
// those links before the members are destroyed.
class PowerUpControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus counter keeps test processes running side by side, and tests within one
        // process, out of each other's folders. The removal that follows clears what an earlier
        // process with the same id may have left.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-powerups-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        engine::App::Reset();
        PowerUpHooks::Reset();
        // The hooks are set after PowerUpHooks::Reset, which would otherwise drop them.
        PowerUpHooks::ShowMessage = [this](const std::string& text) { messages.push_back(text); };
        // The reward is stored and not run, so a test can tell a requested video from a watched
        // one.
        PowerUpHooks::ShowRewardedVideo = [this](std::function<void()> reward) { videos.push_back(reward); };
        // These counters are static and outlive the controller, so a use counted in one test would
        // show up in the next.
        PowerUpController::wandUsed = PowerUpController::shuffleUsed = 0;
        // The context borrows the address of the fixture's logic. Setting it before
        // RulesContext::Reset would lose it.
        Quenbrook::RulesContext::Current().managerLogic = &logic;
    }
    void TearDown() override {
        PowerUpHooks::Reset();
        engine::App::Reset();
        Quenbrook::RulesContext::Reset();
        GameData::ResetForTests();
        engine::PlayerPrefs::Close();
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    engine::GameObject* Obj(const std::string& name) { return engine::GameObject::Create(name); }

    // The component with its scene objects; its first frame runs.
    PowerUpController& Make(int coins) {
        // The balance has to be in place before the frame at the end of this method, because tests
        // read the chosen dialogues as soon as Make returns.
        GameData::Instance().Coins = coins;
        engine::GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
        auto& c =
            engine::GameObject::Create(PowerUpController::kObjectName)->AddComponent<PowerUpController>();
        c.remote = &remote;
        c.wandRewardedBtn = Obj("wandRewarded");
        c.wandCoinBtn = Obj("wandCoin");
        c.shuffleRewardedBtn = Obj("shuffleRewarded");
        c.shuffleCoinBtn = Obj("shuffleCoin");
        // Loops over the addresses of the four fields, so that each one receives a separate object
        // with its own Button.
        for (auto* field : {&c.wandR, &c.wandL, &c.shuffleR, &c.shuffleL}) {
            auto* go = Obj("button");
            go->AddComponent<engine::ui::Button>();
            *field = go;
        }
        auto* text = engine::ui::UICanvas::CreateElement("wandText", nullptr);
        c.MagicWandDialogueMessage = &text->AddComponent<engine::ui::Text>();
        c.messageR = Obj("bubbleR");
        c.messageL = Obj("bubbleL");
        // Zero width and height is the resting state of a bubble; tests recognise a popped one by
        // a scale of 1.
        c.messageR->transform().SetLocalScale({0, 0, 1});
        c.messageL->transform().SetLocalScale({0, 0, 1});
        c.leftGroup = Obj("leftGroup");
        // With the left group hidden the bubble belongs on the right, so tests watch messageR
        // unless they turn this group on.
        c.leftGroup->SetActive(false);
        // The remote, buttons and texts must all be assigned by now, since the controller sets
        // itself up from them in this frame.
        engine::App::RunHeadless(1);
        return c;
    }

    // Packs a dialogue into one comparable string: offered buttons, a slash, then the kind of
    // text. Video only with the video sentence gives "video/videoText"; both buttons would give
    // "video+coins". Any text without "Watch a Video" counts as coinText, so "none/coinText" says
    // nothing more about its wording.
    static std::string Form(const PowerUpController::Dialogue& d) {
        std::string s = d.rewarded ? "video" : "";
        if (d.coins) s += s.empty() ? "coins" : "+coins";
        if (s.empty()) s = "none";
        return s + (d.text.find("Watch a Video") != std::string::npos ? "/videoText" : "/coinText");
    }

    std::filesystem::path root_;
    FakeRemote remote;
    Quenbrook::logic::ManagerLogic logic;
    std::vector<std::string> messages;
    std::vector<std::function<void()>> videos;
};

TEST_F(PowerUpControllerTest, DialogueOffersFollowModesCoinsAndFallback) {
    // With 120 coins in mode 3 the wand (100) is affordable and offers coins, while the shuffle
    // (150) falls back to the video. The row with exactly 150 coins pins the boundary: a balance
    // equal to the price is enough.
    struct Case {
        int coins, wandMode, shuffleMode;
        bool fallback;
        const char* wand;
        const char* shuffle;
    };
    // Prices: wand 100, shuffle 150. A wand short of coins without the
    // fallback keeps the form it had (here the scene's first: video).
    const Case cases[] = {
        {500, 2, 2, false, "video/videoText", "video/videoText"},
        {500, 3, 3, false, "coins/coinText", "coins/coinText"},
        {120, 3, 3, false, "coins/coinText", "video/videoText"},
        {50, 3, 3, false, "video/videoText", "video/videoText"},
        {50, 3, 3, true, "video/videoText", "video/videoText"},
        {150, 3, 3, false, "coins/coinText", "coins/coinText"},
        {500, 1, 1, false, "none/coinText", "none/coinText"},
    };
    for (const auto& c : cases) {
        // Every row needs a new controller, because a wand short of coins keeps its previous form
        // and would carry over the result of the row before.
        engine::App::Reset();
        remote.wandMode = c.wandMode;
        remote.shuffleMode = c.shuffleMode;
        remote.fallback = c.fallback;
        auto& controller = Make(c.coins);
        const std::string label = "coins " + std::to_string(c.coins) + " modes " +
                                  std::to_string(c.wandMode) + "/" + std::to_string(c.shuffleMode) +
                                  (c.fallback ? " fallback" : "");
        EXPECT_EQ(Form(controller.wandDialogue), c.wand) << label;
        EXPECT_EQ(Form(controller.shuffleDialogue), c.shuffle) << label;
        EXPECT_EQ(controller.wandRewardedBtn->activeSelf(), controller.wandDialogue.rewarded) << label;
        EXPECT_EQ(controller.wandCoinBtn->activeSelf(), controller.wandDialogue.coins) << label;
        EXPECT_EQ(controller.shuffleCoinBtn->activeSelf(), controller.shuffleDialogue.coins) << label;
        EXPECT_EQ(controller.MagicWandDialogueMessage->text(), controller.wandDialogue.text) << label;
    }
}

TEST_F(PowerUpControllerTest, ShortWandKeepsItsFormUnlessTheFallbackIsOn) {
    remote.wandMode = remote.shuffleMode = 3;
    auto& controller = Make(500);
    ASSERT_EQ(Form(controller.wandDialogue), "coins/coinText");
    // Changing the balance alone does not touch the dialogues; they are chosen again in
    // ResetPowerupUIByPreference. At 40 coins both prices are out of reach, yet only the shuffle
    // switches to the video.
    GameData::Instance().Coins = 40;
    controller.ResetPowerupUIByPreference();
    EXPECT_EQ(Form(controller.wandDialogue), "coins/coinText");
    EXPECT_EQ(Form(controller.shuffleDialogue), "video/videoText");
    // Set on the controller itself while the remote still answers false, so the refresh goes by
    // the controller's own flag.
    controller.isPowerupActivationFallback = true;
    controller.ResetPowerupUIByPreference();
    EXPECT_EQ(Form(controller.wandDialogue), "video/videoText");
    EXPECT_EQ(controller.MagicWandDialogueMessage->text(),
              "The Magic Wand Power Up moves a face down card to the foundation\n\n"
              "Watch a Video Ad to use a Magic Wand");
}

// Built without Make, because the forced flag must be set before the first frame. It also leaves
// the dialogue buttons, text and bubbles unassigned, which that frame has to tolerate. Mode 2
// would offer videos; the flag overrides it even with 0 coins.
TEST_F(PowerUpControllerTest, ForcedCoinsAndDisabledShuffleButtons) {
    remote.shuffleOn = false;
    GameData::Instance().Coins = 0;
    engine::GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
    auto& c = engine::GameObject::Create(PowerUpController::kObjectName)->AddComponent<PowerUpController>();
    c.remote = &remote;
    c.forcePowerUpByCoin = true;
    c.wandR = Obj("wandR");
    c.wandL = Obj("wandL");
    c.shuffleR = Obj("shuffleR");
    c.shuffleL = Obj("shuffleL");
    engine::App::RunHeadless(1);
    EXPECT_FALSE(c.shuffleR->activeSelf());
    EXPECT_FALSE(c.shuffleL->activeSelf());
    EXPECT_TRUE(c.wandR->activeSelf());
    EXPECT_TRUE(c.wandL->activeSelf());
    EXPECT_EQ(Form(c.wandDialogue), "coins/coinText");
    EXPECT_EQ(Form(c.shuffleDialogue), "coins/coinText");
}

// No cards are dealt, so the wand has no target. 500 coins cover its price of 100, which leaves
// the missing target as the reason for refusal. Each payment path reports it once, before charging
// or requesting a video.
TEST_F(PowerUpControllerTest, WandWithoutTargetChargesNothingAndRequestsNoVideo) {
    auto& controller = Make(500);
    controller.OnCoinWand();
    controller.OnRewardedWand();
    EXPECT_EQ(GameData::Instance().Coins, 500);
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(messages,
              (std::vector<std::string>{"You can still collect card", "You can still collect card"}));
    EXPECT_EQ(PowerUpController::wandUsed, 0);
}

TEST_F(PowerUpControllerTest, RefusedShufflePaymentChangesNothing) {
    // 100 coins would buy a wand but not a shuffle at 150.
    auto& controller = Make(100);
    controller.OnCoinShuffle();
    EXPECT_EQ(GameData::Instance().Coins, 100);
    EXPECT_EQ(PowerUpController::shuffleUsed, 0);
    // The video is requested without a precondition; the use waits for the reward.
    controller.OnRewardedShuffle();
    EXPECT_EQ(videos.size(), 1u);
    EXPECT_EQ(PowerUpController::shuffleUsed, 0);
}

TEST_F(PowerUpControllerTest, BubblePopsOnEveryThirdRecycleWithoutGain) {
    auto& controller = Make(0);
    auto* bubble = controller.messageR.get();
    bubble->transform().SetLocalScale({0, 0, 1});
    std::vector<int> popped;
    // One recycle, sampled after 0.3 s when a popped bubble has reached full size. The further 5.3
    // s let it shrink away, so the next sample cannot mistake an old bubble for a new one.
    auto recycle = [&](int n) {
        controller.CheckStuckStatus();
        engine::App::RunHeadlessFor(0.3);
        if (bubble->transform().localScale().x > 0.99f) popped.push_back(n);
        engine::App::RunHeadlessFor(5.3);
    };
    for (int n = 1; n <= 6; ++n) recycle(n);
    EXPECT_EQ(popped, (std::vector<int>{3, 6}));
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.0f);

    // A score gain between recycles restarts the count.
    popped.clear();
    recycle(1);
    recycle(2);
    // The third recycle sees the gain and sets the count to zero instead of adding to it. Recycles
    // 4, 5 and 6 then count one, two and three, so the bubble pops at 6, not at 3 or 5.
    logic.score += 5;
    recycle(3);
    recycle(4);
    recycle(5);
    EXPECT_TRUE(popped.empty());
    recycle(6);
    EXPECT_EQ(popped, (std::vector<int>{6}));
}

TEST_F(PowerUpControllerTest, BubbleSitsBesideTheVisibleGroupAndRestartsWhenPoppedAgain) {
    // A limit of one makes every call pop the bubble, so two calls are enough to overlap.
    remote.limit = 1;
    auto& controller = Make(0);
    controller.leftGroup->SetActive(true);
    controller.CheckStuckStatus();
    engine::App::RunHeadlessFor(1.0);
    EXPECT_EQ(controller.message.get(), controller.messageL.get());
    EXPECT_FLOAT_EQ(controller.messageL->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(controller.messageR->transform().localScale().x, 0.0f);
    const int first = controller.powerUpDialogue_animID;
    // The side is chosen at each pop. Switching groups while the left bubble is still up makes the
    // second call move to the other side.
    controller.leftGroup->SetActive(false);
    controller.CheckStuckStatus();
    // Checked before any frame runs: the call itself must cancel the old animation and collapse
    // the left bubble, or it would stay open beside a hidden group.
    EXPECT_FALSE(engine::Tweens::IsTweening(first));
    EXPECT_FLOAT_EQ(controller.messageL->transform().localScale().x, 0.0f);
    engine::App::RunHeadlessFor(1.0);
    EXPECT_EQ(controller.message.get(), controller.messageR.get());
    EXPECT_FLOAT_EQ(controller.messageR->transform().localScale().x, 1.0f);
}

TEST_F(PowerUpControllerTest, HomeSceneLeavesEverythingAsItIs) {
    auto& scene = engine::SceneManager::GetActiveScene();
    const std::string before = scene.name;
    // The reference renames the active scene itself, and this must happen before Make, whose frame
    // looks at the name.
    scene.name = "Homepage";
    // Switched-off power-ups and a stored count of 4 would show in a table scene as hidden buttons
    // and a loaded counter. Active buttons and a count of 0 therefore prove that the setup was
    // skipped.
    remote.shuffleOn = remote.wandOn = false;
    Quenbrook::Managers::PlayerPrefManager::SetWandUsed(4);
    auto& controller = Make(500);
    scene.name = before;
    EXPECT_TRUE(controller.shuffleR->activeSelf());
    EXPECT_TRUE(controller.wandR->activeSelf());
    EXPECT_EQ(controller.turnLimit, 3);
    EXPECT_EQ(PowerUpController::wandUsed, 0);
}

TEST_F(PowerUpControllerTest, CountersComeFromTheStoreAndReachTheScoreKeeper) {
    // Stored before Make, because the controller loads the counts during its first frame.
    Quenbrook::Managers::PlayerPrefManager::SetWandUsed(2);
    Quenbrook::Managers::PlayerPrefManager::SetShuffleUsed(1);
    Make(0);
    auto& counters = Quenbrook::RulesContext::Current().powerUps();
    EXPECT_EQ(counters.wandUsed(), 2);
    EXPECT_EQ(counters.shuffleUsed(), 1);
    // The same reference reads 0 straight after the reset, with no frame in between, so the score
    // keeper's view is live and not a copy taken at start.
    PowerUpController::ResetWandAndShuffleUsed();
    EXPECT_EQ(counters.wandUsed(), 0);
}

}  // namespace
