// Taps on the stock through the real input path: draw one and draw three
// (fan positions and touch flags), the flip lock, and the recycle.
#include "table_fixture.h"

namespace table_test {
namespace {

const char* kStockPath = "Table Canvas/View Helper/Piles/Card id: -100";

class TableStock : public TableFixture {};

TEST_F(TableStock, TapDrawsOneCardAndIgnoresATapDuringItsFlip) {
    DealAndSettle(true);
    G().isGameStarted = true;
    controller->log.clear();
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
    EXPECT_TRUE(Quenbrook::RulesContext::Current().sim_lock);
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));  // the first card's flip still runs
    Run(1.0);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"OnClickAnywhere", "OnClickDeck"}));
    auto waste = DrawnPile(-300);
    ASSERT_EQ(waste.size(), 1u);
    EXPECT_EQ(waste[0]->item->Id, Card("2s").Id);
    EXPECT_TRUE(FaceShown(*waste[0]));
    EXPECT_NEAR(Where(*waste[0]).x, Quenbrook::Table::Layout::kWasteDrawOne.x, 0.01f);
    EXPECT_FALSE(Quenbrook::RulesContext::Current().sim_lock);
    EXPECT_EQ(DrawnPile(-100).size(), 23u);
}

// The drawn card moved on while it still turns over (in its first quarter
// turn, and on its way back): the move kills the flip, which must still
// lower the lock and leave the card square, face up.
TEST_F(TableStock, AFlipCutShortByTheCardsNextMoveStillReleasesTheLock) {
    DealAndSettle(true);
    G().isGameStarted = true;
    int drawn = 0;
    for (int frames : {3, 13}) {
        SCOPED_TRACE("frames into the flip: " + std::to_string(frames));
        ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
        ++drawn;
        engine::App::RunHeadless(frames);
        ASSERT_TRUE(Quenbrook::RulesContext::Current().sim_lock);
        CardItemView& card = *DrawnPile(-300).back();
        table->viewController().MoveCard(card.item->Id, Card("9h").Id, false, true);
        Run(1.0);
        EXPECT_FALSE(Quenbrook::RulesContext::Current().sim_lock);
        EXPECT_EQ(card.transform().localEulerAngles().y, 0.0f);
        EXPECT_EQ(card.transform().localScale().x, 1.0f);
        EXPECT_TRUE(FaceShown(card));
        EXPECT_FALSE(card.backImage->gameObject().activeSelf());
        ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));  // the stock still draws
        ++drawn;
        Run(1.0);
        EXPECT_EQ(DrawnPile(-100).size(), 24u - drawn);
    }
}

TEST_F(TableStock, DrawThreeFansTheTopThreeAndOnlyTheTopCatchesTouches) {
    DealAndSettle(false);
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
    Run(1.0);
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
    Run(1.0);
    auto waste = DrawnPile(-300);
    ASSERT_EQ(waste.size(), 6u);
    const float x0 = Quenbrook::Table::Layout::kWasteDrawThree.x;
    // Bottom three stacked at the pile, the top three at 0, 85 and 170.
    const float expected[] = {x0, x0, x0, x0, x0 + 85, x0 + 170};
    for (size_t i = 0; i < waste.size(); ++i) {
        EXPECT_NEAR(Where(*waste[i]).x, expected[i], 0.01f) << "waste card " << i;
        EXPECT_EQ(waste[i]->faceImage->raycastTarget(), i + 1 == waste.size()) << "waste card " << i;
    }
    // Playing the top card: the fan is laid out again by the cards above each
    // one, so the card that was fourth from the top joins the fan at 0.
    CardItem& top = *waste.back()->item;
    table->Model().MoveCard(top, *table->Model().GetFoundationStacks()[0], true);
    Run(0.5);
    waste = DrawnPile(-300);
    ASSERT_EQ(waste.size(), 5u);
    const float after[] = {x0, x0, x0, x0 + 85, x0 + 170};
    for (size_t i = 0; i < waste.size(); ++i) {
        EXPECT_NEAR(Where(*waste[i]).x, after[i], 0.01f) << "waste card " << i;
        EXPECT_EQ(waste[i]->faceImage->raycastTarget(), i + 1 == waste.size()) << "waste card " << i;
    }
}

TEST_F(TableStock, EmptyStockTapAsksForARecycleThatTurnsTheWasteOver) {
    DealAndSettle(true);
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
        Run(0.5);
    }
    ASSERT_EQ(DrawnPile(-100).size(), 0u);
    const int lastDrawn = DrawnPile(-300).back()->item->Id;
    controller->log.clear();
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kStockPath));
    Run(1.0);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"OnClickAnywhere", "OnTurnDeck"}));
    auto stock = DrawnPile(-100);
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_EQ(stock.front()->item->Id, lastDrawn);  // the waste's top card is now the stock's bottom
    for (auto* v : stock) {
        EXPECT_FALSE(FaceShown(*v));
        EXPECT_EQ(Where(*v), Quenbrook::Table::Layout::kStock);
    }
    EXPECT_EQ(DrawnPile(-300).size(), 0u);
}

}  // namespace
}  // namespace table_test
