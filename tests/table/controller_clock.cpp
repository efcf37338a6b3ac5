// The game clock and its time penalty, the auto-complete offer, and
// auto-complete play: to the win, and never stuck behind the input lock.
#include "controller_fixture.h"

namespace controller_test {
namespace {

// Runs game time forward and checks what it triggers: score penalties, the delayed auto-complete
// offer and automatic play. Several tests turn cards face up directly in the model to reach the
// offer's condition without playing there. The fixture's services log calls with their times, so
// delays are measured from a moment noted just before the wait. Automatic play blocks input while
// it runs, and both ways it can end must release it.
class ControllerClock : public ControllerFixture {
protected:
    void OpenSmall(bool oneCard) {
        G().levelReached = 1;
        G().isOneCardSet = oneCard;
        OpenScene();
    }
    CardItem& C(const std::string& code) { return Card(SmallCodes(), code); }
    // Works on the model alone and leaves stock and waste as they are.
    void OpenEveryColumnCard() {
        for (CardItem* column : Model().tableuStacks)
            for (CardItem* card : column->getChildCardsList()) Model().TurnCard(*card, true);
    }
};

TEST_F(ControllerClock, RunsFromTheFirstTouchAndTakesTwoPointsEveryTenSeconds) {
    OpenSmall(true);
    Run(15.0);
    EXPECT_EQ(vm->GetManagerLogic()->timer, 0.0f) << "an untouched deal runs no clock";
    TapCard(C("Ad"));
    EXPECT_EQ(vm->GetManagerLogic()->score, 10);
    Run(12.0);
    EXPECT_EQ(vm->GetManagerLogic()->score, 8);
    EXPECT_NEAR(vm->GetManagerLogic()->timer, 12.0f, 0.1f);
    Run(9.0);
    EXPECT_EQ(vm->GetManagerLogic()->score, 6);
    // By now 71 seconds have run since the tap, so seven penalties of 2 are due against 10 points.
    // Unclamped, the score would be -4.
    Run(50.0);
    EXPECT_EQ(vm->GetManagerLogic()->score, 0) << "never below zero";
}

TEST_F(ControllerClock, AutoCompleteIsOfferedHalfASecondAfterTheRuleHoldsInDrawOneOnly) {
    for (bool oneCard : {true, false}) {
        SCOPED_TRACE(oneCard);
        OpenSmall(oneCard);
        // Starts the game clock while columns still hold closed cards, so the zero count below
        // shows that running time alone brings no offer.
        TapStock();
        Run(1.0);
        EXPECT_EQ(services->Count("VisibleButtonComplete 1"), 0);
        OpenEveryColumnCard();
        const float from = engine::Time::time;
        Run(2.0);
        if (oneCard) {
            EXPECT_NEAR(services->At("VisibleButtonComplete 1") - from, 0.5f, 0.05f);
            EXPECT_EQ(services->Count("Sound autoComplete"), 1);
        } else {
            EXPECT_EQ(services->Count("VisibleButtonComplete 1"), 0);
        }
        // The second pass expects a count of 0 where the first reached 1, so it needs a new scene
        // with an empty call log.
        DropScene();
    }
}

TEST_F(ControllerClock, AnUndoThatBreaksTheRuleHidesTheOfferUntilItHoldsAgain) {
    OpenSmall(true);
    TapStock();
    OpenEveryColumnCard();
    Run(1.0);
    ASSERT_EQ(services->Count("VisibleButtonComplete 1"), 1);
    Model().TurnCard(C("4d"), false);  // as the undo of the move that had opened it
    const float from = engine::Time::time;
    // The card was turned in the model directly, so the rule has to be checked again by an
    // explicit call.
    vm->VisibleButtonComplete();
    Run(1.0);
    ASSERT_NE(services->Find("VisibleButtonComplete 0"), nullptr);
    // Stays at -1 if no hide call follows, which makes the check below fail. Calls up to the noted
    // time are skipped, as they belong to the earlier phase.
    float hidden = -1;
    for (const auto& c : services->calls)
        if (c.what == "VisibleButtonComplete 0" && c.at > from) hidden = c.at;
    EXPECT_NEAR(hidden - from, 0.7f, 0.05f);
    OpenEveryColumnCard();
    Run(1.0);
    EXPECT_EQ(services->Count("VisibleButtonComplete 1"), 2) << "the offer comes back";
}

TEST_F(ControllerClock, AutoCompletePlaysTheDealToTheWin) {
    OpenScene();  // the winnable deal
    // Plays until the column cards are all open, which is short of a win and leaves work for
    // auto-complete. The cap of 200 ends the loop if the deal stops making progress.
    for (int taps = 0; taps < 200 && !vm->GetQuenbrook()->IsTableauHasAllOpenCard(); ++taps) {
        bool moved = false;
        auto* engine = vm->GetQuenbrook();
        for (CardItem* column : Model().tableuStacks) {
            CardItem* top = column->getLastChildCard();
            if (moved || top->isRoot || !engine->HasBetterPlace(top->Id)) continue;
            // Accepts moves to a foundation only. Moves between columns could go on without
            // bringing the win nearer.
            if (!Model().FindCardItem(engine->GetBetterPlace(top->Id))->CardInFoundationStack()) continue;
            TapCard(*top);
            moved = true;
        }
        CardItem* waste = Model().GetWasteStack().getLastChildCard();
        if (!moved && !waste->isRoot && engine->HasBetterPlace(waste->Id) &&
            Model().FindCardItem(engine->GetBetterPlace(waste->Id))->CardInFoundationStack()) {
            TapCard(*waste);
            moved = true;
        }
        // With nothing to move up, the stock is tapped, which draws a card or recycles when it is
        // empty.
        if (!moved) TapStock();
        Run(0.3);
    }
    Run(1.0);
    ASSERT_EQ(services->Count("VisibleButtonComplete 1"), 1);
    ASSERT_FALSE(vm->GetQuenbrook()->IsComplete());
    vm->OnAuto();
    // The block must hold at once, before any time passes, so no touch can slip in ahead of the
    // first automatic move.
    EXPECT_TRUE(lock->IsInputBlocked());
    EXPECT_FALSE(ViewManager::allowFlip());
    Run(60.0);
    EXPECT_TRUE(vm->GetQuenbrook()->IsComplete());
    EXPECT_EQ(services->Count("ShowWin"), 1);
    EXPECT_TRUE(ViewManager::allowFlip());
    EXPECT_FALSE(lock->IsInputBlocked());
}

TEST_F(ControllerClock, AutoCompleteThatCannotFinishGivesInputBack) {
    OpenSmall(true);
    TapStock();
    OpenEveryColumnCard();  // 5s lies under 6s on column 7: no way to finish
    Run(1.0);
    // The offer depends on open cards and not on the deal being solvable, so auto-complete can
    // start here and must give up by itself.
    vm->OnAuto();
    Run(120.0);
    EXPECT_FALSE(vm->AutoCompleteRunning());
    EXPECT_FALSE(vm->GetQuenbrook()->IsComplete());
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_TRUE(ViewManager::allowFlip());
    // The table's own flag must drop along with the input lock, or the table would still count as
    // moving by itself.
    EXPECT_FALSE(table->activeAutoMove);
}

}  // namespace
}  // namespace controller_test
