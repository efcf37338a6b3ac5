// The SDL-free table model: deal, restart, placement links, the stock and
// waste, the view commands' guards, and the hooks the drawn views follow.
#include <gtest/gtest.h>

#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::Models::ITableViewHooks;

// Holds every completion so a test decides when animations end.
struct DeferringHooks : ITableViewHooks {
    std::vector<std::function<void()>> arrivals;
    std::vector<std::function<void()>> flips;
    std::vector<std::string> placed;  // "id>dest" of animated placements
    void OnCardPlaced(CardItem& card, CardItem& to, bool animated, CardItem*,
                      std::function<void()> done) override {
        if (animated) placed.push_back(std::to_string(card.Id) + ">" + std::to_string(to.Id));
        if (done) arrivals.push_back(std::move(done));
    }
    void OnDeckFlip(CardItem&, bool, bool, std::function<void()> done) override {
        flips.push_back(std::move(done));
    }
    void Arrive() {
        auto all = std::move(arrivals);
        for (auto& f : all) f();
    }
};

class RulesView : public RulesFixture {
protected:
    std::vector<Quenbrook::Models::Card> Cards() {
        return *Quenbrook::Utilites::SolutionParser().DeckParse(DeckLine(AllCodes()));
    }
    std::vector<int> PileIds(CardItem& pile) {
        std::vector<int> ids;
        for (CardItem* c : pile.getChildCardsList()) ids.push_back(c->Id);
        return ids;
    }
};

TEST_F(RulesView, DealLaysColumnsInOrderWithTopsFaceUpOnArrival) {
    DeferringHooks hooks;
    view->SetHooks(&hooks);
    DealView(Cards());
    // Column 1 gets card 1, then column 2 cards 2 and 3, ...: 28 glides in entry order.
    ASSERT_EQ(hooks.placed.size(), 28u);
    EXPECT_EQ(hooks.placed[0], "1>-105");
    EXPECT_EQ(hooks.placed[1], "2>-106");
    EXPECT_EQ(hooks.placed[2], "3>2");
    EXPECT_EQ(hooks.placed[27], "28>27");
    // Re-parented at once, turned face up only when the glide arrives.
    EXPECT_EQ(PileIds(*view->tableuStacks[2]), (std::vector<int>{4, 5, 6}));
    EXPECT_FALSE(view->FindCardItem(6)->isOppened);
    hooks.Arrive();
    EXPECT_TRUE(view->FindCardItem(6)->isOppened);
    EXPECT_FALSE(view->FindCardItem(5)->isOppened);
    EXPECT_EQ(view->GetStockStack().getLastChildCard()->Id, 29);
    EXPECT_EQ(view->FindCardItem(29)->rootCard, &view->GetStockStack());
    EXPECT_EQ(view->FindCardItem(6)->rootCard, view->tableuStacks[2]);
    EXPECT_EQ(view->DumpPiles().substr(0, 22), "T1: Ad\nT2: ~2d 3d\nT3: ");
}

TEST_F(RulesView, RestoringAMatchDealsNothing) {
    struct Restoring : Recorder {
        bool isDataInMatch() const override { return true; }
    } restoring;
    Ctx().continueService = &restoring;
    DealView(Cards());
    for (int id = 1; id <= 52; ++id) {
        CardItem* card = view->FindCardItem(id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getParentCard(), nullptr);
        EXPECT_FALSE(card->isOppened);
    }
    EXPECT_FALSE(view->GetStockStack().hasChildCard());
}

TEST_F(RulesView, RestartRestoresTheStartingOrderAndRunsTheCallback) {
    DealView(Cards());
    const std::string dealt = view->DumpPiles();
    controller->MoveCard(1, 3, false, true);  // Ad onto 3d
    controller->ShiftDeck(true);
    bool called = false;
    std::vector<int> order;
    for (int id = 1; id <= 52; ++id) order.push_back(id);
    controller->Restart(order, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(view->DumpPiles(), dealt);
    EXPECT_THROW(view->getCardById(99), std::out_of_range);
    try {
        view->getCardById(99);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Can't find card with id 99");
    }
}

TEST_F(RulesView, MoveCommandGuardsAndRunLinks) {
    DealView(Cards());
    controller->MoveCard(1, 777, false, true);
    controller->MoveCard(777, 3, false, true);
    controller->MoveCard(2, 1, false, true);  // face down: not moved
    EXPECT_EQ(PileIds(*view->tableuStacks[0]), std::vector<int>{1});
    EXPECT_EQ(view->FindCardItem(2)->getParentCard()->Id, -106);
    // A run moved onto an empty column takes that column as its pile.
    view->MoveCard(*view->FindCardItem(1), *view->FindCardItem(28), false);
    view->MoveCard(*view->FindCardItem(28), *view->tableuStacks[0], false);
    EXPECT_EQ(view->FindCardItem(1)->rootCard, view->tableuStacks[0]);
    EXPECT_EQ(view->FindCardItem(1)->getRootCard(), view->tableuStacks[0]);
    EXPECT_FALSE(view->FindCardItem(27)->hasChildCard());
    EXPECT_EQ(view->LayerOrder().back(), view->tableuStacks[0]);
}

TEST_F(RulesView, DrawAndRecycleKeepOrderAndCountEveryTurn) {
    G().isOneCardSet = true;
    DealView(Cards());
    auto& deck = view->GetDeckContainer();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(deck.ShiftDeck(true), 29 + i);
    EXPECT_EQ(rec.Count("AddDeckMoves"), 10);
    EXPECT_EQ(deck.ShiftDeck(false), 38);  // undo of a draw counts a move too
    EXPECT_EQ(rec.Count("AddDeckMoves"), 11);
    deck.ShiftDeck(true);
    for (int i = 0; i < 14; ++i) deck.ShiftDeck(true);
    EXPECT_EQ(deck.ShiftDeck(true), -100);  // empty stock
    auto waste = PileIds(view->GetWasteStack());
    ASSERT_EQ(waste.size(), 24u);
    deck.TurnDeck(true);
    auto stock = PileIds(view->GetStockStack());
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_EQ(stock.front(), waste.back());  // the waste top lands first, at the bottom
    EXPECT_EQ(stock.back(), 29);             // the deal's first stock card is on top again
    for (int id : stock) EXPECT_FALSE(view->FindCardItem(id)->isOppened);
    deck.TurnDeck(false);
    EXPECT_EQ(PileIds(view->GetWasteStack()), waste);
    EXPECT_EQ(deck.ShiftDeck(false), 52);
}

TEST_F(RulesView, DrawThreeFansTheTopThreeAndOnlyTheTopTakesTouches) {
    G().isOneCardSet = false;
    DealView(Cards());
    auto& deck = view->GetDeckContainer();
    for (int i = 0; i < 5; ++i) deck.ShiftDeck(true);  // waste 29..33, 33 on top
    auto offset = [&](int id) { return view->FindCardItem(id)->offsetForAllChildsOpened.x; };
    EXPECT_EQ(offset(31), 85.0f);  // third from the top: the next lies 85 to its right
    EXPECT_EQ(offset(32), 85.0f);
    EXPECT_EQ(offset(30), 0.0f);  // below the fan: stacked
    for (int id = 29; id <= 32; ++id) EXPECT_FALSE(view->FindCardItem(id)->allowClick);
    EXPECT_TRUE(view->FindCardItem(33)->allowClick);
    // Playing the top card: the next two fan, the one that was fourth stays stacked.
    view->MoveCard(*view->FindCardItem(33), *view->foundationStacks[0], false);
    EXPECT_EQ(offset(31), 85.0f);
    EXPECT_EQ(offset(32), 0.0f);
    EXPECT_EQ(offset(30), 85.0f);
    EXPECT_EQ(offset(29), 0.0f);
    EXPECT_TRUE(view->FindCardItem(32)->allowClick);
}

TEST_F(RulesView, StockLockRefusesTurnsUntilTheFlipEnds) {
    DeferringHooks hooks;
    view->SetHooks(&hooks);
    G().isOneCardSet = true;
    DealView(Cards());
    hooks.Arrive();
    G().isGameStarted = true;
    EXPECT_EQ(controller->ShiftDeck(true), 29);
    EXPECT_TRUE(Ctx().sim_lock);
    EXPECT_EQ(controller->ShiftDeck(true), 0);
    controller->TurnDeck(false);
    EXPECT_EQ(view->GetWasteStack().getChildCardsList().size(), 1u);
    ASSERT_EQ(hooks.flips.size(), 1u);
    hooks.flips[0]();
    EXPECT_FALSE(Ctx().sim_lock);
    EXPECT_EQ(controller->ShiftDeck(true), 30);
    // Draw three is not serialised by the lock.
    G().isOneCardSet = false;
    EXPECT_EQ(controller->ShiftDeck(true), 31);
    // While a saved match is being laid out the deck commands do nothing.
    struct Loading : Recorder {
        bool loadSuccess() const override { return false; }
    } loading;
    Ctx().continueService = &loading;
    EXPECT_EQ(controller->ShiftDeck(true), 0);
}

}  // namespace
}  // namespace rules_test
