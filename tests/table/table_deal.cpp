// The deal on screen: the model is dealt at once, the pictures follow one card
// every 0.03 s, the HUD buttons come back 0.1 s after the last card.
#include "table_fixture.h"

namespace table_test {
namespace {

class TableDeal : public TableFixture {};

TEST_F(TableDeal, DealsFiftyTwoViewsColumnByColumn) {
    controller->Deal(FixtureCodes());
    // The rules see the deal at once; the pictures have not moved yet.
    EXPECT_EQ(table->Model().GetTableuStacks()[0]->getLastChildCard()->Id, 1);
    EXPECT_EQ(Where(View("Ad")), Quenbrook::Table::Layout::kStock);

    Run(2.5);
    for (int column = 0; column < 7; ++column) {
        auto pile = DrawnPile(-105 - column);
        ASSERT_EQ(pile.size(), static_cast<size_t>(column + 1)) << "column " << column + 1;
        for (size_t j = 0; j < pile.size(); ++j)
            EXPECT_EQ(FaceShown(*pile[j]), j + 1 == pile.size()) << "column " << column + 1 << " card " << j;
        auto at = Where(*pile.back());
        auto expected = Quenbrook::Table::Layout::Column(column);
        EXPECT_NEAR(at.x, expected.x, 0.01f);
        EXPECT_NEAR(at.y, expected.y - 40.0f * static_cast<float>(column), 0.01f);
    }
    auto stock = DrawnPile(-100);
    ASSERT_EQ(stock.size(), 24u);
    for (auto* v : stock) EXPECT_FALSE(FaceShown(*v));
    // The 29th card of the line is the top of the stock.
    EXPECT_EQ(stock.back()->item->Id, 29);
    EXPECT_EQ(table->Model().DumpPiles().substr(0, 22), "T1: Ad\nT2: ~4d 2d\nT3: ");
}

TEST_F(TableDeal, PacesTheCardsAndTheHudButtons) {
    const float start = engine::Time::time;
    controller->Deal(FixtureCodes());
    // Column 1's card leaves in the next frame, column 2's first card 0.03 s later.
    std::vector<float> departures(28, -1.0f);
    std::vector<int> order;
    for (int id = 1; id <= 28; ++id) order.push_back(id);
    for (int frame = 0; frame < 120; ++frame) {
        engine::App::RunHeadless(1);
        for (int id = 1; id <= 28; ++id) {
            auto& v = *table->ViewOf(id);
            if (departures[id - 1] < 0 && Where(v) != Quenbrook::Table::Layout::kStock)
                departures[id - 1] = engine::Time::time - start;
        }
    }
    for (int id = 1; id <= 28; ++id) ASSERT_GE(departures[id - 1], 0) << "card " << id << " never left";
    EXPECT_LT(departures[0], 0.04f);
    for (int id = 2; id <= 28; ++id) {
        const float gap = departures[id - 1] - departures[id - 2];
        EXPECT_GT(gap, 0.02f) << "card " << id;
        EXPECT_LT(gap, 0.05f) << "card " << id;
    }
    // Off at the start, on again 0.1 s after the last card left.
    ASSERT_EQ(controller->buttons.size(), 2u);
    EXPECT_FALSE(controller->buttons[0].second);
    EXPECT_TRUE(controller->buttons[1].second);
    const float on = controller->buttons[1].first - start;
    EXPECT_GT(on, departures[27] + 0.1f);
    EXPECT_LT(on, departures[27] + 0.2f);
}

TEST_F(TableDeal, RestartDealsTheSameCardsAgainThenCallsBack) {
    DealAndSettle();
    const std::string dealt = table->Model().DumpPiles();
    controller->OnClickCard(Card("Ad").Id, Card("Ad").parentCard->Id, true);
    Run(1);
    ASSERT_NE(table->Model().DumpPiles(), dealt);

    bool called = false;
    controller->engine->Restart();
    table->viewController().Restart(controller->engine->GetStartingCardsId(), [&] { called = true; });
    Run(0.5);
    EXPECT_FALSE(called) << "the callback waits for the deal to finish";
    Run(2.0);
    EXPECT_TRUE(called);
    EXPECT_EQ(table->Model().DumpPiles(), dealt);
    EXPECT_EQ(DrawnPile(-105).size(), 1u);
    EXPECT_EQ(DrawnPile(-100).size(), 24u);
    EXPECT_TRUE(FaceShown(View("Ad")));
}

}  // namespace
}  // namespace table_test
