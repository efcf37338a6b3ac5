// Thresholds, the gain of a win, the level texts and the bar animation that
// raises the level, on the virtual clock.
#include <cmath>
#include <vector>

#include "ProgressionFixture.h"
#include "engine/core/SceneManager.h"
#include "progression/LevelController.h"
#include "progression/XPSystem.h"
#include "services/FirebaseManager.h"

namespace progressiontest {
namespace {

using Quenbrook::Managers::Analytics::FirebaseManager;

// Each member is judged alone, so one bad value does not spoil its neighbours. Names match in any
// letter case, and text that is not a JSON object gives all defaults. The braces list the
// thresholds from level 21 down to level 1.
TEST(XPSystemTest, ParseKeepsEachGoodMemberAndDefaultsTheRest) {
    const XPSystem defaults;
    struct Case {
        const char* text;
        XPSystem expected;
    } cases[] = {
        {R"({"XPForLevel21Onwards":40,"XPForLevel11Onwards":30,"XPForLevel2Onwards":20,"XPForLevel1":10})",
         defaults},
        {R"({"xpforlevel21onwards":90,"XPFORLEVEL11ONWARDS":70,"XpForLevel2Onwards":50,"xpForLevel1":5})",
         {90, 70, 50, 5}},
        {"not json", defaults},
        {"[1,2,3,4]", defaults},
        {"", defaults},
        // Zero, negative, fractional, text and absent thresholds keep their defaults.
        {R"({"XPForLevel1":0,"XPForLevel2Onwards":-5,"XPForLevel11Onwards":2.5,"XPForLevel21Onwards":"60"})",
         defaults},
        {R"({"XPForLevel1":3})", {40, 30, 20, 3}},
        {R"({"XPForLevel1":3.0,"XPForLevel2Onwards":99999999999})", {40, 30, 20, 3}},
    };
    // In the last row 3.0 passes as a whole number, while 99999999999 does not fit an int and
    // leaves 20 in place.
    for (const auto& c : cases) EXPECT_EQ(XPSystem::Parse(c.text), c.expected) << c.text;
}

TEST(XPSystemTest, ThresholdByLevel) {
    const XPSystem xp;
    // The argument is the level already held and the result is what the next one costs: level 10
    // already uses the "Level11Onwards" value of 30. The pairs sit on both sides of each step, and
    // a negative level counts as 0.
    const std::vector<std::pair<int, int>> table = {{-3, 10}, {0, 10},  {1, 20},  {9, 20},
                                                    {10, 30}, {19, 30}, {20, 40}, {250, 40}};
    for (auto [level, threshold] : table) EXPECT_EQ(xp.ThresholdFor(level), threshold) << "level " << level;
}

class LevelTest : public ProgressionTest {
protected:
    // A scene's controller with its win bar, level texts and XP-gain popup.
    LevelController& MakeController(bool withBar = true) {
        auto* go = engine::GameObject::Create(LevelController::kObjectName);
        auto& lc = go->AddComponent<LevelController>();
        if (withBar) lc.VictoryTopHUDBar = &AddBar("VictoryBar");
        lc.HomePageLevelNumber = &AddText("HomeLevel");
        lc.levelNumberGameComplete = &AddText("CompleteLevel");
        lc.levelNumberNewGame = &AddText("NewGameLevel");
        lc.levelNumberLevelUpPopup = &AddText("LevelUpLevel");
        lc.EXPPresentationPopupText = &AddText("ExpText");
        // The popup starts at 810 by 400; a win changes the height to fit its lines and must leave
        // the width alone.
        auto* popup = engine::ui::UICanvas::CreateElement("ExpPopup", &canvas_->transform(), {}, {810, 400});
        lc.ExpPopupCenterImage = &engine::ui::RectOf(*popup);
        lc.ExpGainPopupHorizontalBar = engine::GameObject::Create("Separator", popup);
        lc.NewBestScoreObject = engine::GameObject::Create("NewBestScore", popup);
        lc.NewBestMoveObject = engine::GameObject::Create("NewBestMove", popup);
        lc.NewBestTimeObject = engine::GameObject::Create("NewBestTime", popup);
        lc.NewBestScoreText = &AddText("ScoreBonus", popup);
        lc.NewBestMoveText = &AddText("MoveBonus", popup);
        lc.NewBestTimeText = &AddText("TimeBonus", popup);
        lc.WinStreakBonusObject = engine::GameObject::Create("WinStreak", popup);
        lc.WinOfTheDayObject = engine::GameObject::Create("WinOfTheDay", popup);
        return lc;
    }
};

// A win is worth 10, and each new best adds 5 and one more line. The height grows by 100 per line,
// from 480 with none to 780 with three.
TEST_F(LevelTest, GainOfAWinWithItsNewBestLines) {
    struct Case {
        bool score, move, time;
        int gained;
        const char* text;
        float height;
    } cases[] = {
        {false, false, false, 10, "10 EXP", 480},
        {false, true, false, 15, "15 EXP", 580},
        {true, false, true, 20, "20 EXP", 680},
        {true, true, true, 25, "25 EXP", 780},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reset();
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
        auto& lc = MakeController();
        Frame();
        // The score keeper raises the marks through the rules' context.
        auto& records = Quenbrook::RulesContext::Current().levelRecords();
        // The marks must be set before OnLevelComplete, which reads them to work out the gain and
        // then clears them.
        records.SetNewBestScore(c.score);
        records.SetNewBestMove(c.move);
        records.SetNewBestTime(c.time);
        lc.OnLevelComplete();

        EXPECT_EQ(lc.gainedXP, c.gained);
        // A gain of 25 pays level 0's threshold of 10 and leaves 15 toward level 2.
        EXPECT_EQ(Data().CurrentLevelXP, c.gained - 10) << "level 0's threshold of 10 is carried over";
        EXPECT_EQ(Data().CurrentLevel, 1);
        EXPECT_EQ(lc.EXPPresentationPopupText->text(), c.text);
        EXPECT_EQ(lc.NewBestScoreObject->activeSelf(), c.score);
        EXPECT_EQ(lc.NewBestMoveObject->activeSelf(), c.move);
        EXPECT_EQ(lc.NewBestTimeObject->activeSelf(), c.time);
        EXPECT_FALSE(lc.WinStreakBonusObject->activeSelf());
        EXPECT_FALSE(lc.WinOfTheDayObject->activeSelf());
        // The separator belongs to the bonus lines, so a win without a new best hides it.
        EXPECT_EQ(lc.ExpGainPopupHorizontalBar->activeSelf(), c.gained > 10);
        EXPECT_EQ(lc.ExpPopupCenterImage->sizeDelta().x, 810);
        EXPECT_EQ(lc.ExpPopupCenterImage->sizeDelta().y, c.height);
        EXPECT_EQ(lc.additionalRewardsCount, (c.gained - 10) / 5);
        // The bonus texts are filled in even when their line is hidden.
        for (auto* t : {&lc.NewBestScoreText, &lc.NewBestMoveText, &lc.NewBestTimeText})
            EXPECT_EQ((*t)->text(), "+5");
        EXPECT_EQ(Data().newLevelAchieved, c.gained >= 10) << "level 0 needs 10";

        // The marks were spent: the next win earns the deck reward alone.
        Data().newLevelAchieved = false;
        // Level and experience go back to the start by hand so that the second win runs under the
        // same conditions, now without marks.
        Data().CurrentLevelXP = 0;
        Data().CurrentLevel = 0;
        lc.OnLevelComplete();
        EXPECT_EQ(lc.gainedXP, 10);
    }
}

// OnLevelComplete changes the stored level and experience at once, and the bar and texts follow
// later. Counted from the win, the checks fall at 1.4 s (still waiting), 1.6 s (filling), 2.9 s
// (almost full), 3.2 s (level texts changed) and 4.8 s (finished).
TEST_F(LevelTest, BarAnimationRaisesTheLevelOnTheVirtualClock) {
    struct Case {
        int level, xp, reward;
        int newLevel, newXP;
        const char* finalText;
        float finalRight;
        bool enoughAgain;  // the remainder already reaches the next threshold
    } cases[] = {
        {9, 15, 10, 10, 5, "25%", 225, false},  // 5 of the old threshold 20
        {1, 10, 10, 2, 0, "0%", 300, false},    // exactly the threshold
        {0, 0, 50, 1, 40, "400%", -900, true},  // one level per win; the bar overfills
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finalText);
        Reset();
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
        Data().CurrentLevel = c.level;
        Data().CurrentLevelXP = c.xp;
        auto& lc = MakeController();
        int topBarShown = 0, fxPlayed = 0;
        ExpBarFillAnimator& bar = *lc.VictoryTopHUDBar;
        bar.enablePopupTopHUD = [&] { ++topBarShown; };
        bar.playLevelIncrementFx = [&] { ++fxPlayed; };
        // The fill at scene start has to end first, or it would still be moving the bar when the
        // win begins.
        Run(2);  // the scene's bar has filled to the present value
        // The first frame reads the reward from the remote values, so an override set before it
        // would be lost.
        lc.SuccessfulDeckReward = c.reward;

        // Each case starts below its threshold, so the level-up comes from this win alone.
        ASSERT_TRUE(lc.isXPEnoughForNextLevel() == false);
        lc.OnLevelComplete();
        ASSERT_TRUE(Data().newLevelAchieved);
        EXPECT_EQ(Data().CurrentLevel, c.newLevel) << "the level rises with the experience";
        EXPECT_EQ(Data().CurrentLevelXP, c.newXP);
        Run(1.4);
        EXPECT_EQ(topBarShown, 0) << "the bar waits 1.5 s";
        // The texts keep the old level although the data already holds the new one.
        EXPECT_EQ(lc.levelNumberNewGame->text(), std::to_string(c.level));
        Run(0.2);
        EXPECT_EQ(Data().CurrentLevel, c.newLevel) << "the fill to the top raises nothing more";
        EXPECT_EQ(Data().CurrentLevelXP, c.newXP);
        EXPECT_EQ(topBarShown, 1);
        EXPECT_TRUE(bar.isExpBarUpdating);
        EXPECT_EQ(lc.levelNumberNewGame->text(), std::to_string(c.level)) << "texts wait for the top";

        Run(1.3);  // the fill nears the top; texts and effect wait for its end
        EXPECT_TRUE(bar.isExpBarUpdating);
        // An inset of 0 is a full bar and 300 an empty one, so below 10 means more than 96%
        // filled.
        EXPECT_LT(bar.CurrentRight(), 10);
        EXPECT_EQ(fxPlayed, 0);
        EXPECT_EQ(lc.levelNumberNewGame->text(), std::to_string(c.level));

        Run(0.3);  // top reached; the 1.5 s hold is over: jump, then the text counts up from 0%
        EXPECT_EQ(fxPlayed, 1);
        const std::string level = std::to_string(c.newLevel);
        EXPECT_EQ(lc.HomePageLevelNumber->text(), level);
        EXPECT_EQ(lc.levelNumberGameComplete->text(), level);
        EXPECT_EQ(lc.levelNumberNewGame->text(), level);
        EXPECT_EQ(lc.levelNumberLevelUpPopup->text(), "Level " + level);
        // The bar jumps straight to its final inset, while the percentage text still needs time to
        // count up.
        EXPECT_FLOAT_EQ(bar.CurrentRight(), c.finalRight);

        Run(1.6);
        EXPECT_FALSE(bar.isExpBarUpdating);
        EXPECT_EQ(bar.expText->text(), c.finalText);
        EXPECT_FLOAT_EQ(bar.CurrentRight(), c.finalRight);
        // The effect plays once per win, also when the remainder would pay for another level.
        EXPECT_EQ(fxPlayed, 1);
        EXPECT_EQ(Data().CurrentLevel, c.newLevel);
        EXPECT_EQ(lc.isXPEnoughForNextLevel(), c.enoughAgain);
    }
}

// Level 3 needs 20, so 2 shows as 10%. A win of 10 makes 12, which is 60% or an inset of 120, and
// no level is gained.
TEST_F(LevelTest, WinWithoutLevelUpFillsToTheNewShare) {
    Data().CurrentLevel = 3;
    Data().CurrentLevelXP = 2;
    auto& lc = MakeController();
    ExpBarFillAnimator& bar = *lc.VictoryTopHUDBar;
    Run(2);
    EXPECT_EQ(bar.expText->text(), "10%");
    lc.OnLevelComplete();
    EXPECT_FALSE(Data().newLevelAchieved);
    Run(1.6);
    EXPECT_TRUE(bar.isExpBarUpdating);
    // The fill starts at an inset of 270 for 10% and shrinks to 120, so a value between them shows
    // that it is moving.
    const float mid = bar.CurrentRight();
    EXPECT_LT(mid, 270);
    EXPECT_GT(mid, 120);
    Run(1.5);
    EXPECT_EQ(bar.expText->text(), "60%");
    EXPECT_FLOAT_EQ(bar.CurrentRight(), 120);
    EXPECT_EQ(Data().CurrentLevel, 3);

    // The editor switch jumps instead.
    bar.instantUpdate = true;
    lc.SuccessfulDeckReward = 4;
    lc.OnLevelComplete();
    // 12 + 4 is 16 of 20, or 80%. Only 0.05 s have passed since the 1.5 s wait ended, too little
    // for the usual fill.
    Run(1.55);
    EXPECT_EQ(bar.expText->text(), "80%");
    EXPECT_FLOAT_EQ(bar.CurrentRight(), 60);
}

TEST_F(LevelTest, FirstFrameFillsTheScenesBarAndStaticBars) {
    Data().CurrentLevel = 12;
    Data().CurrentLevelXP = 10;  // of 30
    auto& lc = MakeController();
    auto* complete = engine::ui::UICanvas::CreateElement("CompleteBar", &canvas_->transform());
    auto* newGame = engine::ui::UICanvas::CreateElement("NewGameBar", &canvas_->transform());
    lc.gameCompleteXPBar = &engine::ui::RectOf(*complete);
    lc.newGameXPBar = &engine::ui::RectOf(*newGame);
    ExpBarFillAnimator& bar = *lc.VictoryTopHUDBar;
    // One frame is enough for the two static bars, whereas the animated bar has only started and
    // still reads 0%.
    Frame();
    EXPECT_EQ(lc.XPRequiredForLevel, 30);
    EXPECT_EQ(lc.levelNumberNewGame->text(), "12");
    EXPECT_EQ(lc.levelNumberLevelUpPopup->text(), "Level 12");
    // offsetMax.x is negative when the right edge is pulled in. The missing share is 20 of 30, so
    // a bar 610 wide is inset by about 406.7 and one 240 wide by 160.
    EXPECT_NEAR(-lc.gameCompleteXPBar->offsetMax().x, 20.0f / 30 * 610, 1e-3);
    EXPECT_NEAR(-lc.newGameXPBar->offsetMax().x, 20.0f / 30 * 240, 1e-3);
    EXPECT_EQ(bar.expText->text(), "0%");
    Run(0.5);
    EXPECT_LT(bar.CurrentRight(), 300);
    EXPECT_GT(bar.CurrentRight(), 200);
    Run(1.1);
    EXPECT_EQ(bar.expText->text(), "33%");
    // One third filled leaves 200 of the 300 inset.
    EXPECT_NEAR(bar.CurrentRight(), 200, 1e-3);
    EXPECT_EQ(Data().CurrentLevel, 12) << "the start fill raises nothing";
}

TEST_F(LevelTest, NewPlayerSeesAnEmptyBarInTheHomeScene) {
    ExpBarFillAnimator* home = nullptr;
    ExpBarFillAnimator* victory = nullptr;
    // The scene function fills `home` and `victory` through references, so both stay null until
    // the scene has been built.
    engine::SceneManager::RegisterScene("Homepage", [&](engine::Scene&) {
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
        auto& lc = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        lc.HomePageBar = home = &AddBar("HomeBar");
        lc.VictoryTopHUDBar = victory = &AddBar("VictoryBar");
        // Both bars start with a text no fill would write, so "0%" proves that the home bar was
        // updated and "untouched" that the win bar was left alone in this scene.
        home->expText->SetText("");
        victory->expText->SetText("untouched");
    });
    engine::SceneManager::LoadScene("Homepage");
    Run(2);
    ASSERT_TRUE(engine::SceneManager::IsActive("Homepage"));
    EXPECT_EQ(home->expText->text(), "0%");
    EXPECT_FLOAT_EQ(home->CurrentRight(), 300);
    EXPECT_EQ(victory->expText->text(), "untouched");
    EXPECT_EQ(LevelController::Instance()->XPRequiredForLevel, 10);
}

TEST_F(LevelTest, RemoteFormulaAndRewardsAreReadOnTheFirstFrame) {
    auto* go = engine::GameObject::Create("FirebaseManager");
    auto& fm = go->AddComponent<FirebaseManager>();
    fm.SetEnabled(false);  // no start-up chain: the registered defaults serve
    std::vector<std::pair<std::string, nlohmann::json>> values;
    // The list starts from every registered key with its default, so changing three values leaves
    // the others as they were.
    for (const auto& k : FirebaseManager::RemoteKeys()) values.emplace_back(k.key, k.defaultValue);
    for (auto& [key, value] : values) {
        if (key == "LevelProgressionFormula") value = R"({"xpforlevel1":0,"XPFORLEVEL2ONWARDS":25})";
        if (key == "successful_completion_of_deck_reward") value = 7;
        if (key == "new_best_time_reward") value = 3;
    }
    // The values must be in place before the first frame, when the controller reads them.
    platform::RemoteConfig::SetDefaults(values);

    Data().CurrentLevel = 0;
    Data().CurrentLevelXP = 4;
    auto& lc = MakeController();
    Frame();
    EXPECT_EQ(lc._xpSystem, (XPSystem{40, 30, 25, 10})) << "a zero threshold keeps its default";
    EXPECT_EQ(lc.SuccessfulDeckReward, 7);
    EXPECT_EQ(lc.NewBestTimeReward, 3);
    // 4 of the level 0 threshold 10 is 40%; the remote 0 for that threshold was not taken.
    EXPECT_FLOAT_EQ(lc.getCurrentPercentage(), 40);
    Data().CurrentLevel = 1;
    // Changing the level in the data does not refresh the controller, so UpdateValues has to run
    // before its threshold shows the remote 25.
    lc.UpdateValues();
    EXPECT_EQ(lc.XPRequiredForLevel, 25);
}

// The level texts change without a bar to wait for, already by 1.6 s. 5 + 10 - 10 leaves 5 at
// level 1.
TEST_F(LevelTest, WithoutAWinBarTheLevelStillRises) {
    Data().CurrentLevelXP = 5;
    auto& lc = MakeController(false);
    Frame();
    lc.OnLevelComplete();
    Run(1.6);
    EXPECT_EQ(Data().CurrentLevel, 1);
    EXPECT_EQ(Data().CurrentLevelXP, 5);
    EXPECT_EQ(lc.levelNumberLevelUpPopup->text(), "Level 1");
}

TEST_F(LevelTest, LeavingRightAfterAWinKeepsTheNewLevel) {
    Data().CurrentLevel = 1;
    Data().CurrentLevelXP = 15;  // of 20
    // A pointer is used here because a second controller takes the place of this one further down.
    auto* lc = &MakeController();
    Frame();
    lc->OnLevelComplete();
    engine::Destroy(&lc->gameObject());  // the table is left before the bar runs
    // Four seconds outlast the whole bar chain, so a step still waiting for the destroyed
    // controller would show itself.
    Run(4);
    EXPECT_EQ(Data().CurrentLevel, 2);
    // 15 + 10 - 20 leaves 5, stored by OnLevelComplete before the table was left.
    EXPECT_EQ(Data().CurrentLevelXP, 5);
    ASSERT_TRUE(Data().newLevelAchieved) << "its popups were never finished";

    // The next scene's win that reaches no threshold shows no level-up.
    lc = &MakeController();
    Frame();
    // 5 + 10 is 15 of the 20 that level 2 needs. The flag is still set from the first win, so this
    // call has to clear it and not merely leave it alone.
    lc->OnLevelComplete();
    EXPECT_FALSE(Data().newLevelAchieved);
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().CurrentLevelXP, 15);
}

TEST_F(LevelTest, DestroyedBarEndsTheChainQuietly) {
    Data().CurrentLevelXP = 5;
    auto& lc = MakeController();
    Frame();
    lc.OnLevelComplete();
    Run(1.6);
    EXPECT_EQ(Data().CurrentLevel, 1);
    // The bar goes at 1.6 s, in the middle of its fill, with the steps for the full bar and the
    // count still to come. The controller itself stays.
    engine::Destroy(&lc.VictoryTopHUDBar->gameObject());
    Run(4);
    EXPECT_EQ(Data().CurrentLevel, 1);
    EXPECT_EQ(Data().CurrentLevelXP, 5);
}

TEST(ExpBarGeometry, PercentageToRightInset) {
    // The inset is 3 * (100 - p). It is not clamped, so 120% gives -60 and the bar reaches past
    // its frame.
    const std::vector<std::pair<float, float>> table = {{0, 300}, {25, 225}, {50, 150}, {100, 0}, {120, -60}};
    for (auto [p, right] : table)
        EXPECT_FLOAT_EQ(ExpBarFillAnimator::ConvertPercentageToRightValue(p), right);
}

}  // namespace
}  // namespace progressiontest
