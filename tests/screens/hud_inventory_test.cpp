// The hint and undo counters, their locks and the rewarded refills.
#include "hud_fixture.h"

namespace hudtest {
namespace {

// Checks the hint and undo counters together with their labels, locks, saved values and refill
// offers. Table-driven tests load a pair of counters, set whether a hint or a move to undo exists,
// press the button through its scene path and compare the outcome. The counters live on the HUD:
// updateInventory sets the deal's allowance, updateInventoryContinue loads a stored pair, and a
// rewarded ad raises one of them. Other tests call the handlers directly or step time through the
// message fade.
constexpr const char* kHint = "Canvas/HUD/Layout/BottomBar/Hint";
constexpr const char* kUndo = "Canvas/HUD/Layout/BottomBar/Undo";

class HudInventoryTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Build("Gameplay");
        hud->updateInventory();
        // Filling the counters may log calls of its own, so the log is emptied last.
        log.clear();
    }
};

TEST_F(HudInventoryTest, HintButton) {
    struct Case {
        int left;
        // Independent of the counter: a press spends a hint just when one is left and the table
        // has something to show.
        bool hasHint;
        int leftAfter;
        bool locked;
        int hintsShown;
        const char* popup;
    };
    const Case cases[] = {
        {3, true, 2, false, 1, nullptr},
        {1, true, 0, true, 1, nullptr},                  // the last hint is still given, then the lock
        {2, false, 2, false, 0, "pop.ShowNoHintsLeft"},  // nothing to hint: the counter stays
        {0, true, 0, true, 0, "pop.ShowAddHint"},        // the lock covers the button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        log.clear();
        hud->updateInventory();
        // The undo count comes first and the hint count second, the same order as in the saved
        // pair: starting from 3 hints, one press saves "3/2".
        hud->updateInventoryContinue(3, c.left);
        links.hasHint = c.hasHint;
        ASSERT_TRUE(Press(kHint));
        EXPECT_EQ(hud->countAdsHitHint, c.leftAfter);
        EXPECT_EQ(hud->hintsInventory->text(), std::to_string(c.leftAfter));
        EXPECT_EQ(hud->hintsLock->activeSelf(), c.locked);
        EXPECT_EQ(Count("vm.OnHintsPressed"), c.hintsShown);
        if (c.hintsShown) {
            EXPECT_EQ(Count("save 3/" + std::to_string(c.leftAfter)), 1);
        }
        if (c.popup) {
            EXPECT_EQ(Count(c.popup), 1);
        }
    }
}

// A deal that grants no hints (the tutorial deal) starts locked, and the
// hint path itself tests the counter: 0 left opens the offer, never -1.
TEST_F(HudInventoryTest, NoHintsLeftOpensTheOfferAndTheCounterStaysAtZero) {
    GameData::Instance().levelHints = 0;
    hud->updateInventory();
    EXPECT_TRUE(hud->hintsLock->activeSelf());
    links.hasHint = true;
    // Calling the handler directly goes past the lock that covers the button, so the handler's own
    // test for zero is what keeps the counter from falling.
    for (int press = 0; press < 2; ++press) hud->onHintsBtnPressed();
    EXPECT_EQ(hud->countAdsHitHint, 0);
    EXPECT_EQ(hud->hintsInventory->text(), "0");
    EXPECT_EQ(Count("vm.OnHintsPressed"), 0);
    EXPECT_EQ(Count("pop.ShowAddHint"), 2);
    // Negative stored values are raised to 0, so neither counter can start below the point where
    // the refill offer appears.
    hud->updateInventoryContinue(-2, -1);  // a stored match from an older build
    EXPECT_EQ(hud->countAdsHitHint, 0);
    EXPECT_EQ(hud->countAdsHitUndo, 0);
}

TEST_F(HudInventoryTest, UndoButton) {
    struct Case {
        int left;
        bool hasUndo;
        int leftAfter;
        bool locked;
        int undone;
        bool message;
        const char* popup;
    };
    const Case cases[] = {
        {2, true, 1, false, 1, false, nullptr},
        {1, true, 0, true, 1, false, nullptr},
        {2, false, 2, false, 0, true, nullptr},           // no move to undo
        {0, true, 0, true, 0, false, "pop.ShowAddUndo"},  // none left: the refill offer only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        log.clear();
        // The message text outlives a row; clearing it keeps the comparison below from matching a
        // message shown by an earlier case.
        hud->ChangeGameMessage("");
        hud->updateInventory();
        hud->updateInventoryContinue(c.left, 3);
        controller.hasUndo = c.hasUndo;
        ASSERT_TRUE(Press(kUndo));
        EXPECT_EQ(hud->countAdsHitUndo, c.leftAfter);
        EXPECT_EQ(hud->undoInventory->text(), std::to_string(c.leftAfter));
        EXPECT_EQ(hud->undoLock->activeSelf(), c.locked);
        EXPECT_EQ(Count("vm.OnUndoPressed"), c.undone);
        // Compares two booleans, so a row also fails when the message appears although a move was
        // undone or the refill was offered.
        EXPECT_EQ(hud->canvasTextAppear->text() == HUDController::kNoUndoMessage, c.message);
        if (c.popup) {
            EXPECT_EQ(Count(c.popup), 1);
        }
    }
}

TEST_F(HudInventoryTest, NoUndoMessageFadesInOverTwoSecondsThenOutAfterAPause) {
    controller.hasUndo = false;
    ASSERT_TRUE(Press(kUndo));
    auto* group = hud->MessagesCanvas.get();
    // Halfway through the 2 s fade-in alpha is about 0.5; the tolerance allows for frame steps.
    Seconds(1.0);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.06f);
    Seconds(1.5);  // arrived; the hide starts 1 s after arrival
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The clock is now at 5.5 s. The fade-in ended at 2 s and the fade-out began at 3 s, so alpha
    // has clearly dropped but need not be zero yet.
    Seconds(3.0);
    EXPECT_LT(group->alpha(), 0.75f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// One reward is stored at a time. After both requests the single event pays the undo request,
// taking undo from 0 to 5, while hints stay at 2.
TEST_F(HudInventoryTest, RewardedRefillSetsTheRewardedAllowanceOncePerRequest) {
    hud->updateInventoryContinue(0, 2);
    hud->ShowHintsAds();
    hud->ShowUndoAds();  // replaces the stored reward
    EXPECT_EQ(Count("ads.ShowRewarded"), 2);
    HUDController::OnRewardEarned();
    EXPECT_EQ(hud->countAdsHitUndo, 5);
    EXPECT_EQ(hud->countAdsHitHint, 2);
    EXPECT_FALSE(hud->undoLock->activeSelf());

    // Moved off 5 first, because a second payment sets the counter to the same 5 and would
    // otherwise go unnoticed.
    hud->countAdsHitUndo = 1;
    HUDController::OnRewardEarned();  // a second reward event pays nothing
    EXPECT_EQ(hud->countAdsHitUndo, 1);

    hud->ShowHintsAds();
    HUDController::OnRewardEarned();
    EXPECT_EQ(hud->countAdsHitHint, 4) << "the allowance, not 2 + 4";
    EXPECT_EQ(hud->hintsInventory->text(), "4");
}

TEST_F(HudInventoryTest, RestoredMatchShowsItsCountersAndLocksOnlyTheEmptyOnes) {
    hud->updateInventoryContinue(0, 2);
    EXPECT_EQ(hud->undoInventory->text(), "0");
    EXPECT_TRUE(hud->undoLock->activeSelf());
    EXPECT_FALSE(hud->hintsLock->activeSelf());
    // A fresh allowance must also lift the lock that the empty undo counter put on, not just
    // change the number.
    hud->updateInventory();
    EXPECT_EQ(hud->countAdsHitUndo, 3);
    EXPECT_FALSE(hud->undoLock->activeSelf());
}

TEST_F(HudInventoryTest, AutoCompleteButtonShowsOnlyWhenTheSettingAllowsIt) {
    GameData::Instance().isAutoCompleteSet = false;
    hud->VisibleButtonComplete(true);
    EXPECT_FALSE(hud->buttonAutoComplete[0]->activeSelf());
    GameData::Instance().isAutoCompleteSet = true;
    hud->VisibleButtonComplete(true);
    EXPECT_TRUE(hud->buttonAutoComplete[0]->activeSelf());
    // Auto-complete and the right-hand power-ups are not shown together; showing the button hides
    // them.
    EXPECT_FALSE(hud->powerUpsRightPosition->activeSelf());
    ASSERT_TRUE(Press("Canvas/HUD/Layout/GameItems/AutoComplete"));
    EXPECT_FALSE(hud->buttonAutoComplete[0]->activeSelf());
    // Once auto-complete has started, the action buttons are disabled so that a tap cannot
    // interfere with the running moves.
    for (auto& b : hud->buttonsAction) EXPECT_FALSE(b->interactable());
}

}  // namespace
}  // namespace hudtest
