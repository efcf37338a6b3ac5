// A card glide: its timing, the input lock it holds in a started game, and
// the waste card that only shakes.
#include "table_fixture.h"

#include "table/CardShaker.h"

namespace table_test {
namespace {

using engine::ui::UITestDriver;

class TableGlide : public TableFixture {};

TEST_F(TableGlide, GlideHoldsTheInputLockUntilItArrives) {
    DealAndSettle();
    G().isGameStarted = true;
    auto& ace = View("Ad");
    UITestDriver::Tap(Where(ace));
    ASSERT_TRUE(ace.move->IsGliding());
    int frames = 0;
    bool lockedThroughout = true;
    while (ace.move->IsGliding() && frames < 120) {
        engine::App::RunHeadless(1);
        ++frames;
        if (ace.move->IsGliding()) lockedThroughout = lockedThroughout && lock->IsInputBlocked();
    }
    EXPECT_TRUE(lockedThroughout);
    EXPECT_FALSE(lock->IsInputBlocked());
    // About a third of a second at the move speed, whatever the frame rate.
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(Where(ace), (engine::Vector2{Quenbrook::Table::Layout::kFoundationX[0], 581}));
}

TEST_F(TableGlide, TapDuringAGlideIsBlocked) {
    DealAndSettle();
    G().isGameStarted = true;
    UITestDriver::Tap(Where(View("Ad")));
    ASSERT_TRUE(lock->IsInputBlocked());
    controller->log.clear();
    UITestDriver::Tap(Where(View("As")));
    EXPECT_TRUE(controller->log.empty());
    Run(1.0);
    EXPECT_EQ(DrawnPile(-109).size(), 5u);
}

TEST_F(TableGlide, CoveredWasteCardOnlyShakes) {
    DealAndSettle();
    for (int i = 0; i < 2; ++i) {
        table->viewController().ShiftDeck(true);
        Run(0.6);
    }
    auto waste = DrawnPile(-300);
    ASSERT_EQ(waste.size(), 2u);
    controller->log.clear();
    // The bottom card lies under the top one: give the top card no rays, press the bottom one directly.
    waste[1]->SetRaycast(false);
    waste[0]->SetRaycast(true);
    UITestDriver::PointerDown(Where(*waste[0]));
    engine::App::RunHeadless(1);
    EXPECT_TRUE(waste[0]->shaker->shake);
    EXPECT_TRUE(controller->log.empty());
    UITestDriver::PointerUp(Where(*waste[0]));
    Run(0.5);
    EXPECT_TRUE(controller->log.empty());
    EXPECT_EQ(Where(*waste[0]).x, Quenbrook::Table::Layout::kWasteDrawOne.x);
}

TEST_F(TableGlide, LongRightColumnsMoveThePowerUpButtonsAndLongColumnOneHidesTheBadge) {
    DealAndSettle();
    auto& model = table->Model();
    // Seven stock cards onto column 6 (6 cards): 13 after the last glide.
    for (int i = 0; i < 7; ++i) {
        CardItem& card = *model.GetStockStack().getLastChildCard();
        card.openCard(true);
        controller->log.clear();
        model.MoveCard(card, *model.GetTableuStacks()[5]->getLastChildCard(), true, {},
                       model.GetStockStack().getLastChildCard());
        Run(0.6);
    }
    EXPECT_EQ(controller->log, (std::vector<std::string>{"PowerUpsLeft"}));
    // A card taken off column 6, which then holds 12: back to the right side.
    controller->log.clear();
    CardItem& top = *model.GetTableuStacks()[5]->getLastChildCard();
    model.MoveCard(top, *model.GetTableuStacks()[0]->getLastChildCard(), true, {}, top.parentCard);
    Run(0.6);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"PowerUpsRight"}));
    // Column 1 with more than 10 cards hides the event badge.
    struct Case {
        int extra;
        bool hidden;
    };
    for (const Case& c : {Case{8, false}, Case{9, true}}) {
        while (static_cast<int>(model.GetTableuStacks()[0]->getChildCardsList().size()) < 2 + c.extra) {
            CardItem& card = *model.GetStockStack().getLastChildCard();
            model.MoveCard(card, *model.GetTableuStacks()[0]->getLastChildCard(), false);
        }
        controller->log.clear();
        table->CheckCardDeckLength(*model.GetTableuStacks()[0]->getLastChildCard(), -105, 10);
        EXPECT_EQ(controller->log.size(), c.hidden ? 1u : 0u) << 2 + c.extra << " cards";
    }
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// A column card uncovered by a move is face up in the model at once; its
// picture starts the flip after a short delay, longer in solution mode.
class TableTurnDelay : public TableFixture, public ::testing::WithParamInterface<std::pair<bool, float>> {};

TEST_P(TableTurnDelay, UncoveredCardFlipsAfterItsDelay) {
    const auto [solutionMode, delay] = GetParam();
    DealAndSettle();
    UITestDriver::Tap(Where(View("Ad")));
    Run(1.0);
    G().isSolutionMode = solutionMode;
    auto& hidden = View("4d");
    ASSERT_FALSE(Card("4d").isOppened);
    // As the solution play moves it: a player's tap ends solution mode.
    controller->OnClickCard(Card("2d").Id, Card("4d").Id, true);
    EXPECT_TRUE(Card("4d").isOppened);
    Run(delay / 2);
    EXPECT_FALSE(hidden.turn);
    EXPECT_FALSE(FaceShown(hidden));
    Run(delay);
    EXPECT_TRUE(hidden.turn || FaceShown(hidden));
    Run(0.5);
    EXPECT_TRUE(FaceShown(hidden));
    EXPECT_FALSE(hidden.turn);
}

INSTANTIATE_TEST_SUITE_P(Modes, TableTurnDelay,
                         ::testing::Values(std::pair{false, 0.02f}, std::pair{true, 0.23f}));

}  // namespace
}  // namespace table_test
