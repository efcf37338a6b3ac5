// The score keeper's end of a won deal reaches the real statistics and the
// level controller's new-best marks through the rules' context.
#include "ProgressionFixture.h"
#include "progression/LevelController.h"
#include "progression/StatsManager.h"
#include "rules/logic/ManagerLogic.h"

namespace progressiontest {
namespace {

using Quenbrook::Managers::StatsManager;

TEST_F(ProgressionTest, WinsUpdateStatsAndRaiseNewBestMarks) {
    auto& stats = engine::GameObject::Create("StatsManager")->AddComponent<StatsManager>();
    auto& lc = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    Frame();
    Quenbrook::logic::ManagerLogic keeper;

    // A first win sets every best without a "new best" mark.
    keeper.SetStatsScoreAndTime(800, 95, 120);
    EXPECT_EQ(stats.gamesWon, 1);
    EXPECT_EQ(stats.topScore, 800);
    EXPECT_EQ(stats.shortestTime, 95);
    EXPECT_EQ(stats.moves, 120);
    EXPECT_FALSE(lc.isNewBestScore || lc.isNewBestTime || lc.isNewBestMove);
    lc.OnLevelComplete();
    EXPECT_EQ(lc.gainedXP, 10);

    // A better win on all three counts earns the three bonuses once.
    keeper.SetStatsScoreAndTime(900, 80, 100);
    EXPECT_TRUE(lc.isNewBestScore && lc.isNewBestTime && lc.isNewBestMove);
    lc.OnLevelComplete();
    EXPECT_EQ(lc.gainedXP, 25);
    EXPECT_EQ(StatsManager::ParseRecord(engine::PlayerPrefs::GetString("PlayerStats"))->topScoreData,
              "{\"private_ad\":900}");
}

}  // namespace
}  // namespace progressiontest
