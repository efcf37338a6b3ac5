// Taps and drags on the cards through the real input path, the drop targets
// and the game controller's answer.
#include "table_fixture.h"

#include "table/BetweenDistanceCard.h"

namespace table_test {
namespace {

using engine::ui::UITestDriver;

class TableInput : public TableFixture {};

TEST_F(TableInput, TapOnAFaceDownCardOnlyReportsTheTouch) {
    DealAndSettle();
    controller->log.clear();
    // The face-down 4d shows 40 units above column 2's top card.
    auto at = Where(View("4d"));
    UITestDriver::Tap({at.x, at.y + 80});
    Run(0.2);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"OnClickAnywhere"}));
    EXPECT_EQ(table->Model().LayerOrder().back()->Id, -106);
}

TEST_F(TableInput, TapMovesACardToItsPlace) {
    DealAndSettle();
    controller->log.clear();
    UITestDriver::Tap(Where(View("Ad")));
    Run(1.0);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"OnClickAnywhere", "OnClickCard 1 -105"}));
    EXPECT_EQ(DrawnPile(-101).size(), 1u);
    EXPECT_EQ(Where(View("Ad")), (engine::Vector2{Quenbrook::Table::Layout::kFoundationX[0], 581}));
}

TEST_F(TableInput, DragOntoAColumnAndOntoAFoundation) {
    DealAndSettle();
    struct Case {
        const char* card;
        const char* onto;  // drop over this card (or pile id when empty)
        int pile;
        size_t pileSize;
    };
    const Case cases[] = {{"8s", "9h", -110, 7}, {"As", nullptr, -101, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        controller->log.clear();
        auto from = Where(View(c.card));
        engine::Vector2 to = c.onto ? Where(View(c.onto)) : Where(Pile(c.pile));
        UITestDriver::Drag(from, {to.x, to.y - 30}, 12);
        Run(1.0);
        std::vector<std::string> actions;
        for (const auto& line : controller->log)
            if (line.rfind("On", 0) == 0) actions.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(actions, (std::vector<std::string>{"OnClickAnywhere", "OnDropCard"}))
            << "a drag is never a tap";
        ASSERT_FALSE(controller->lastCandidates.empty());
        const int nearest = c.onto ? Card(c.onto).Id : c.pile;
        EXPECT_EQ(controller->lastCandidates.front(), nearest);
        EXPECT_EQ(DrawnPile(c.pile).size(), c.pileSize);
        EXPECT_EQ(DrawnPile(c.pile).back()->item, &Card(c.card));
    }
}

TEST_F(TableInput, RefusedOrFarDropPutsTheCardBackAtOnce) {
    DealAndSettle();
    const auto home = Where(View("3c"));
    // Onto the king of column 3 (refused), then far from every pile (no candidate).
    for (engine::Vector2 to : {Where(View("Kh")), engine::Vector2{0, -700}}) {
        controller->log.clear();
        UITestDriver::Drag(home, to, 10);
        engine::App::RunHeadless(1);
        EXPECT_EQ(Where(View("3c")), home);
        EXPECT_EQ(controller->log.size(), 2u) << (controller->log.empty() ? "" : controller->log.back());
    }
    EXPECT_TRUE(controller->lastCandidates.empty());
    EXPECT_EQ(DrawnPile(-108).size(), 4u);
}

TEST_F(TableInput, CandidatesSkipTheOwnPileAndListEmptyPilesByContainer) {
    DealAndSettle();
    // Column 1's ace up, so column 1 is empty; drop 3c's picture near column 1 and 2.
    controller->OnClickCard(Card("Ad").Id, -105, true);
    Run(1.0);
    auto& view = View("2d");
    auto c1 = Where(Pile(-105));
    view.transform().SetPosition({c1.x + 60, c1.y, 0});
    auto near = table->getNearestCards(Card("2d"));
    ASSERT_GE(near.size(), 1u);
    EXPECT_EQ(near.front(), -105);
    for (int id : near) EXPECT_NE(id, Card("4d").Id);
}

TEST(TableSpacing, FanSpacingFollowsColumnLengthAndScreen) {
    using Quenbrook::Table::OffSetChildCard;
    struct Case {
        int length;
        bool close;
        float ratio;
        float open;
        float expected;
    };
    const Case cases[] = {
        {25, true, 16.0f / 9.0f, -90, -40.0f},       // tall screen: -40 up to 25 views
        {13, true, 4.0f / 3.0f, -90, -500.0f / 13},  // 4:3: shrinks from 11 views
        {8, false, 16.0f / 9.0f, -77, -77.0f},       // larger cards
        {8, false, 16.0f / 9.0f, -90, -90.0f},
        {27, false, 4.0f / 3.0f, -90, -90.0f},  // open spacing never shrinks in a deal
        {10, true, 4.0f / 3.0f, -90, -40.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(OffSetChildCard(c.length, c.close, c.ratio, c.open), c.expected, 0.01f) << c.length;
}

}  // namespace
}  // namespace table_test
