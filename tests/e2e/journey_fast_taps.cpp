// A player tapping fast: the stock, the waste and the columns tapped (or a
// card dragged) a few frames apart, before the previous move has settled.
// Afterwards every pile still answers and no card is left mid-flight.
#include "tests/e2e/links_fixture.h"

#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "rules/context/RulesContext.h"
#include "table/CardMove.h"
#include "table/InputLock.h"

namespace links_e2e {
namespace {

using engine::ui::UITestDriver;

class JourneyFastTaps : public LinksGame {
protected:
    static Quenbrook::Models::CardItem* WasteTop() {
        CardItem* top = Table().Model().GetWasteStack().getLastChildCard();
        return top->isRoot ? nullptr : top;
    }
    static int Count(CardItem& pile) { return static_cast<int>(pile.getChildCardsList().size()); }

    // Cards in every pile of the model, and how many card views sit tilted,
    // stretched or still gliding.
    static int CardsInPiles() {
        auto& model = Table().Model();
        int n = Count(model.GetStockStack()) + Count(model.GetWasteStack());
        for (CardItem* pile : model.GetFoundationStacks()) n += Count(*pile);
        for (CardItem* pile : model.GetTableuStacks()) n += Count(*pile);
        return n;
    }
    static std::string CardsNotAtRest() {
        std::string out;
        auto& model = Table().Model();
        auto check = [&](CardItem& pile) {
            for (CardItem* card : pile.getChildCardsList()) {
                auto* view = Table().ViewOf(*card);
                if (!view) continue;
                const auto rotation = view->transform().localEulerAngles();
                const auto scale = view->transform().localScale();
                const bool tilted = std::abs(rotation.x) + std::abs(rotation.y) + std::abs(rotation.z) > 0.01f;
                const bool stretched = std::abs(scale.x - 1) + std::abs(scale.y - 1) > 0.01f;
                if (tilted || stretched || view->move->IsGliding())
                    out += std::to_string(card->Id) + (tilted ? " tilted" : "") + (stretched ? " stretched" : "") +
                           (view->move->IsGliding() ? " gliding" : "") + "; ";
            }
        };
        check(model.GetStockStack());
        check(model.GetWasteStack());
        for (CardItem* pile : model.GetFoundationStacks()) check(*pile);
        for (CardItem* pile : model.GetTableuStacks()) check(*pile);
        return out;
    }

    // After the taps: nothing held, the table whole and at rest, and a
    // tap on the stock still draws.
    void ExpectTheStockStillDraws() {
        RunFor(2.0);
        EXPECT_FALSE(Quenbrook::RulesContext::Current().sim_lock) << "the stock's flip lock is still up";
        EXPECT_EQ(CardsInPiles(), 52) << Dump();
        EXPECT_EQ(CardsNotAtRest(), "");
        ExpectTheRulesAgree();
        auto& stock = Table().Model().GetStockStack();
        if (!stock.hasChildCard()) {  // an empty stock turns the waste back first
            TapStock();
            RunFor(1.0);
        }
        ASSERT_TRUE(stock.hasChildCard()) << Dump();
        const int before = Count(stock);
        CardItem* next = stock.getLastChildCard();
        TapStock();
        RunFor(1.0);
        EXPECT_EQ(Count(stock), before - 1) << "a tap on the stock draws; open: " << OpenPopUps();
        EXPECT_EQ(WasteTop(), next);
        EXPECT_EQ(CardsNotAtRest(), "");
        ExpectTheRulesAgree();
    }
    // The stock and the waste on the table hold what the rules hold.
    static void ExpectTheRulesAgree() {
        auto* rules = Controller().GetQuenbrook();
        auto& model = Table().Model();
        EXPECT_EQ(Count(model.GetStockStack()), rules->DeckRestCardsCount()) << Dump();
        EXPECT_EQ(Count(model.GetStockStack()) + Count(model.GetWasteStack()), rules->DeckTotalCardsCount());
    }

    // A draw, then frames until the drawn card has landed and input is open
    // again while its flip is still turning: the first moment a player's
    // next touch can reach the card.
    static CardItem& DrawUntilItLands() {
        EXPECT_TRUE(RunUntil(
            [] { return !Quenbrook::Table::InputLock::IsBlocked() && !Quenbrook::RulesContext::Current().sim_lock; },
            2));
        TapStock();
        CardItem* top = WasteTop();
        EXPECT_NE(top, nullptr);
        EXPECT_TRUE(RunUntil([] { return !Quenbrook::Table::InputLock::IsBlocked(); }, 1));
        EXPECT_TRUE(Quenbrook::RulesContext::Current().sim_lock) << "the flip outlasts the glide";
        return *top;
    }
};

TEST_F(JourneyFastTaps, JourneyStockAndWasteTappedAFewFramesApart) {
    BootToHome();
    PlayFromHome();
    for (int gap : {2, 4, 6, 9}) {
        SCOPED_TRACE("frames between taps: " + std::to_string(gap));
        for (int i = 0; i < 15; ++i) {
            TapStock();
            engine::App::RunHeadless(gap);
            if (CardItem* top = WasteTop()) TapCard(*top);
            engine::App::RunHeadless(gap);
        }
        ExpectTheStockStillDraws();
    }
}

// The card just drawn is dragged, tapped onto a column or foundation, or the
// draw is undone, while it is still turning over.
TEST_F(JourneyFastTaps, JourneyTheDrawnCardMovedWhileItTurns) {
    BootToHome();
    PlayFromHome();
    const struct {
        const char* name;
        int times;
        std::function<void(CardItem&)> act;
    } cases[] = {
        {"drag", 4,
         [](CardItem& card) {
             const auto from = Table().ViewOf(card)->gameObject().GetComponent<engine::ui::RectTransform>()->worldCenter();
             UITestDriver::Drag(from, {from.x, from.y + 300}, 4);
         }},
        {"tap", 4, [](CardItem& card) { TapCard(card); }},
        {"undo", 2, [](CardItem&) { ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/BottomBar/Undo")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.times; ++i) {
            c.act(DrawUntilItLands());
            engine::App::RunHeadless(2);
        }
        ExpectTheStockStillDraws();
    }
}

TEST_F(JourneyFastTaps, JourneyColumnCardsTappedBetweenDraws) {
    BootToHome();
    PlayFromHome();
    for (int i = 0; i < 20; ++i) {
        TapStock();
        engine::App::RunHeadless(2);
        for (CardItem* column : Table().Model().GetTableuStacks())
            if (CardItem* top = column->getLastChildCard(); !top->isRoot && top->isOppened) {
                TapCard(*top);
                engine::App::RunHeadless(2);
            }
        if (CardItem* top = WasteTop()) TapCard(*top);
        engine::App::RunHeadless(2);
    }
    ExpectTheStockStillDraws();
}

}  // namespace
}  // namespace links_e2e
