// A fixture deal played through the game controller by taps to the win, the
// win sequence in its order and timing, and what the store holds after it.
#include <nlohmann/json.hpp>

#include "controller_fixture.h"

namespace controller_test {
namespace {

class ControllerWholeDeal : public ControllerFixture {
protected:
    // Taps column tops and the waste top that go to a foundation; otherwise the stock.
    int PlayToTheWin() {
        int taps = 0;
        // An empty column yields its root, which is no card to tap. The engine may also propose
        // another column as the better place, so the target is checked to be in a foundation;
        // column moves could go back and forth without end.
        auto toFoundation = [&](CardItem* card) {
            if (!card || card->isRoot || !card->isOppened) return false;
            auto* engine = vm->GetQuenbrook();
            if (!engine->HasBetterPlace(card->Id)) return false;
            if (!Model().FindCardItem(engine->GetBetterPlace(card->Id))->CardInFoundationStack())
                return false;
            TapCard(*card);
            return true;
        };
        // The limit of 400 ends the loop on a deal that this simple play cannot win; the test then
        // fails on IsComplete instead of hanging.
        while (!vm->GetQuenbrook()->IsComplete() && taps < 400) {
            bool moved = false;
            for (CardItem* column : Model().tableuStacks)
                if (!moved) moved = toFoundation(column->getLastChildCard());
            if (!moved) moved = toFoundation(Model().GetWasteStack().getLastChildCard());
            // One tap a pass, the stock coming last, so no playable card is buried by a draw. On
            // an empty stock the same call turns the waste over.
            if (!moved) TapStock();
            ++taps;
            Run(0.4);
        }
        return taps;
    }
};

TEST_F(ControllerWholeDeal, TapsToTheWinThenRunsTheWinSequenceAndForgetsTheMatch) {
    OpenScene();
    ASSERT_NE(vm->GetQuenbrook(), nullptr);
    EXPECT_EQ(Dump().substr(0, Dump().find("T3")), "T1: 7d\nT2: ~8s 7h\n");
    EXPECT_EQ(G().PlayedDecks.size(), 1u);
    EXPECT_EQ(G().NewDecksCount, 1);

    PlayToTheWin();
    ASSERT_TRUE(vm->GetQuenbrook()->IsComplete());
    EXPECT_EQ(G().countDeckTurn, 1);
    // Read after the 0.4 s that PlayToTheWin runs behind its last tap, so the bounds below put
    // Block between 0.4 and 1.0 s after that tap.
    const float won = engine::Time::time;
    // The auto-complete offer came while playing (every column card face up, draw one).
    EXPECT_EQ(services->Count("VisibleButtonComplete 1"), 1);

    Run(12.0);
    const float block = services->At("Block");
    EXPECT_GT(block, won);
    EXPECT_LT(block, won + 0.6f) << "0.5 s after the last king";
    EXPECT_NEAR(services->At("Sound gameWon") - block, 1.2f, 0.05f);
    EXPECT_NEAR(services->At("ShowExpGain") - services->At("Sound gameWon"), vm->WinAnimationTime, 0.05f);
    EXPECT_NEAR(services->At("ShowWin") - services->At("ShowExpGain"), vm->ExpPresentationTime, 0.05f);
    EXPECT_EQ(services->Count("ShowLevelUp"), 0);
    EXPECT_EQ(services->Count("ShowWin"), 1);
    // At gives the first call, so this also shows that input was not released at any earlier point
    // of the deal.
    EXPECT_GT(services->At("UnBlock"), services->At("ShowExpGain"));
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_TRUE(vm->GetManagerLogic()->isGameWin);

    // The won match leaves nothing to continue.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ContinueGameMode::kDataInMatch, "absent"), "");
    // Compared as parsed JSON, so spacing and member order do not matter.
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString(ContinueGameMode::kStatusInMatch)),
              nlohmann::json::parse(R"({"score":0,"timer":0,"move":0})"));
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString(ContinueGameMode::kClickCard)),
              nlohmann::json::parse(R"({"id":0,"dataCardResumes":[]})"));
    auto setting =
        PlayerPrefManager::ParseSetting(engine::PlayerPrefs::GetString(PlayerPrefManager::kSetting));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->settings.data1, "");
}

TEST_F(ControllerWholeDeal, LevelUpWaitsForItsContinueAndUnlockedFeaturesFollow) {
    OpenScene();
    services->xpEnough = true;
    // Matches the 3 that Services::RemoteInt returns for enable_dc_level; other keys get the
    // caller's fallback.
    G().CurrentLevel = 3;  // the daily challenge unlocks at 3 (recorded remote value)
    vm->DeveloperWinGame();
    Run(12.0);
    EXPECT_EQ(services->Count("ShowLevelUp"), 1);
    EXPECT_EQ(services->Count("ShowWin"), 0) << "the win popup waits for the level-up popup";
    vm->ShowLevelUpContinue();
    // No Run in between: the win popup has to come within the continue call itself. Input stays
    // blocked until the unlocked feature has been shown.
    EXPECT_EQ(services->Count("ShowWin"), 1);
    EXPECT_TRUE(lock->IsInputBlocked());
    Run(2.5);
    EXPECT_EQ(services->Count("Unlocked dailyChallenge"), 1);
    EXPECT_EQ(services->Count("Unlocked wheel"), 0);
    EXPECT_FALSE(lock->IsInputBlocked());
}

TEST_F(ControllerWholeDeal, ADueReviewPromptHoldsTheWinPopupUntilItCloses) {
    OpenScene();
    services->reviewDue = true;
    vm->DeveloperWinGame();
    Run(3.0);
    // Cuts the win animation short, so the 4 s that follow are enough to reach the review prompt.
    vm->SkipWinningAnimation();
    Run(4.0);
    EXPECT_EQ(services->Count("Review"), 1);
    EXPECT_EQ(services->Count("ShowWin"), 0);
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(services->reviewClose);
    services->reviewClose();
    EXPECT_EQ(services->Count("ShowWin"), 1);
}

}  // namespace
}  // namespace controller_test
