// The game's subsystems reached from the table and the HUD through the
// program's links: a won deal, the analytics sink, the saved match across a
// restart, the level-up continue and the home screen's buttons.
#include "tests/e2e/links_fixture.h"

#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "progression/StatsManager.h"
#include "rules/state/GameData.h"
#include "screens/HUDController.h"
#include "screens/PopUpLinks.h"
#include "table/ContinueGameMode.h"

namespace links_e2e {
namespace {

using Quenbrook::Utilites::GameData;

bool Active(const char* name) {
    auto* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    std::istringstream lines(ReadFile(engine::AppFolders::Root() / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("kind", "") == "event")
            names.push_back(record.value("name", ""));
    }
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(LinksGame, AWonDealRaisesExperienceAndStatsAndShowsTheWinPopup) {
    BootToHome();
    PlayFromHome();
    const int xpBefore = GameData::Instance().CurrentLevelXP;
    const int levelBefore = GameData::Instance().CurrentLevel;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(PlayStep());
        RunFor(0.35);
    }
    EXPECT_TRUE(Screenshot("table_mid_deal.png"));

    PlayUntilAllOpen();
    ASSERT_TRUE(RunUntil([] { return Active("AutoComplete"); }, 3)) << "the HUD offers auto-complete";
    ASSERT_TRUE(engine::ui::UITestDriver::Press("AutoComplete"));
    ASSERT_TRUE(RunUntil([] { return Active("Win Anim Skip Input Screen"); }, 60))
        << "the win animation runs";

    // A tap on the skip screen brings the experience gain at once, not after the animation's 5 s.
    ASSERT_TRUE(engine::ui::UITestDriver::Press("Win Anim Skip Input Screen"));
    EXPECT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::expGain); }, 0.5));
    EXPECT_FALSE(Active("Win Anim Skip Input Screen"));

    // A win that reaches a new level passes through the level-up popup first.
    ContinueToTheWinPopup();
    RunFor(1.0);
    EXPECT_TRUE(Screenshot("win_popup.png"));
    RunFor(2.0);  // any unlocked-feature popups follow 2 s after the win popup

    const auto& data = GameData::Instance();
    EXPECT_TRUE(data.CurrentLevelXP > xpBefore || data.CurrentLevel > levelBefore)
        << "XP " << xpBefore << " -> " << data.CurrentLevelXP << ", level " << levelBefore << " -> "
        << data.CurrentLevel;
    auto& stats = Quenbrook::Managers::StatsManager::Instance();
    EXPECT_EQ(stats.gamesWon, 1);
    EXPECT_GT(stats.topScore, 0);
    EXPECT_GT(stats.moves, 0);

    const auto events = EventNames();
    EXPECT_TRUE(Contains(events, "Regular_Game_Started"));
    EXPECT_TRUE(Contains(events, "Regular_Level_Completed"));

    // A win leaves no match to continue.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataInMatch", "x"), "");

    engine::SceneManager::LoadScene("Homepage");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("Homepage"); }));
    RunFor(3.0);
    EXPECT_TRUE(Screenshot("home_after_win.png"));
}

TEST_F(LinksGame, AQuitMidDealAndARestartRestoreTheMatch) {
    BootToHome();
    PlayFromHome();
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(PlayStep());
        RunFor(0.4);
    }
    RunFor(1.0);
    const std::string before = Dump();
    const int moves = Controller().GetManagerLogic()->moves;
    ASSERT_GT(moves, 0);
    Quit();

    // The next run opens on the table, straight from the boot, with the same match.
    LaunchToTheStoredMatch();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Controller().GetManagerLogic()->moves, moves);
    // The restored steps are undoable.
    EXPECT_TRUE(Controller().HasUndo());
}

TEST_F(LinksGame, TheLevelUpPopupsContinueLeadsToTheWinPopup) {
    BootToHome();
    PlayFromHome();
    // Enough experience stored for the next level before the win.
    GameData::Instance().CurrentLevelXP = 1000000;
    Controller().DeveloperWinGame();
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::levelUp); }, 20));
    EXPECT_FALSE(PopUpOpen(PopUpId::win));
    ASSERT_TRUE(engine::ui::UITestDriver::Press("ContinueBtn"));
    EXPECT_FALSE(PopUpOpen(PopUpId::levelUp));
    ReachWinPopup();
}

TEST_F(LinksGame, TheHomeButtonsReachTheirPopups) {
    BootToHome();
    struct Case {
        const char* button;
        std::vector<PopUpId> any;  // one of these opens (the feature's popup or its locked form)
    };
    const Case cases[] = {
        {"Settings", {PopUpId::settings}},
        {"Profile", {PopUpId::playerProfile, PopUpId::playerProfileIsLocked}},
        {"Wheel", {PopUpId::WheelSpin, PopUpId::wheelSpinIsLocked, PopUpId::WheelSpin_InCooldown}},
        {"DailyBonus", {PopUpId::DailyBonus, PopUpId::dailyBonusIsLocked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(engine::ui::UITestDriver::Press(c.button));
        RunFor(0.5);
        PopUpId opened = PopUpId::Count;
        for (PopUpId id : c.any)
            if (PopUpOpen(id)) opened = id;
        ASSERT_NE(opened, PopUpId::Count) << "open: " << OpenPopUps();
        auto* registry = PopUpManager::Instance();
        (registry->*PopUpManager::Row(opened).close)();
        RunFor(0.2);
    }
}

// The one settings surface is the registry's popup: the HUD's toggles sit in
// it, and its look pickers set and save the look through the HUD.
TEST_F(LinksGame, TheSettingsPopupHoldsTheTogglesAndThePickers) {
    BootToHome();
    PlayFromHome();
    ASSERT_TRUE(engine::ui::UITestDriver::Press("HUD Canvas/HUD/Layout/BottomBar/Settings"));
    RunFor(0.3);
    ASSERT_TRUE(PopUpOpen(PopUpId::settings));
    auto& data = GameData::Instance();
    struct Case {
        const char* button;
        std::function<int()> field;
        int expected;
    };
    const Case cases[] = {
        {"SoundOff", [&] { return int(data.isSoundSet); }, 0},
        {"Left handOn", [&] { return int(data.isLeftHandSet); }, 1},
        {"Large cardsOn", [&] { return int(data.isLargeCardSet); }, 1},
        {"Card Face1", [&] { return data.visualCardFacesSet; }, 0},
        {"Card Back2", [&] { return data.visualCardBacksSet; }, 1},
        {"Table2", [&] { return data.visualPlayBackgroundSet; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::PlayerPrefs::DeleteKey("Setting");
        ASSERT_TRUE(engine::ui::UITestDriver::WouldHit(c.button)) << "the control is on the open popup";
        ASSERT_TRUE(engine::ui::UITestDriver::Press(c.button));
        RunFor(0.1);
        EXPECT_EQ(c.field(), c.expected);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("Setting")) << "saved at once";
    }
    EXPECT_TRUE(Screenshot("settings_popup.png"));
    ASSERT_TRUE(engine::ui::UITestDriver::Press("StatisticsBtn"));
    RunFor(0.3);
    EXPECT_TRUE(PopUpOpen(PopUpId::Stats));
    EXPECT_FALSE(PopUpOpen(PopUpId::settings));
}

// Through the HUD, the popup and the simulated network: a watched video
// refills the hints; with the network offline nothing is paid.
struct RewardedCase {
    const char* ads;
    bool pays;
};
class LinksRewarded : public LinksGame, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(LinksRewarded, ARewardedVideoFromTheNetworkRefillsTheHints) {
    ads = GetParam().ads;
    const bool pays = GetParam().pays;
    BootToHome();
    PlayFromHome();
    auto* hud = Quenbrook::Controllers::HUDController::instance();
    ASSERT_NE(hud, nullptr);
    for (int left = hud->countAdsHitHint; left > 0; --left) {
        ASSERT_TRUE(engine::ui::UITestDriver::Press("HUD Canvas/HUD/Layout/BottomBar/Hint"));
        RunFor(2.5);
    }
    ASSERT_EQ(hud->countAdsHitHint, 0);
    ASSERT_TRUE(hud->hintsLock && hud->hintsLock->activeInHierarchy());
    TapObject(*hud->hintsLock);
    RunFor(0.5);
    ASSERT_TRUE(PopUpOpen(PopUpId::addHint));
    ASSERT_TRUE(engine::ui::UITestDriver::Press("WatchVideoBtn"));
    RunFor(3.0);
    EXPECT_EQ(hud->countAdsHitHint, pays ? GameData::Instance().levelRewardedHints : 0);
    EXPECT_EQ(hud->hintsLock->activeInHierarchy(), !pays);
}

INSTANTIATE_TEST_SUITE_P(Network, LinksRewarded,
                         ::testing::Values(RewardedCase{"instant=true", true},
                                           RewardedCase{"instant=true,offline=true", false}));

}  // namespace
}  // namespace links_e2e
