// The player's actions through the game controller: tap-to-move, stock draws
// and recycles, their undo and their recorded steps; refused taps and drops.
#include "controller_fixture.h"

namespace controller_test {
namespace {

using Quenbrook::Utilites::DataCardResume;

// Plays taps, drops, undos and hints on a small fixed deal and compares the table before and
// after, along with the recorded steps, move count and score. Game settings have to be chosen
// before OpenScene, which deals from them. Actions take effect over game time, so a test calls Run
// to let them settle before it reads the table.
class ControllerActions : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        G().levelReached = 1;  // the small fixture deal
    }
    // Finds a card by its code in the small deal's order, so it fits only scenes opened at the
    // level set above.
    CardItem& C(const std::string& code) { return Card(SmallCodes(), code); }
};

TEST_F(ControllerActions, TapMovesToItsPlaceAndUndoPutsItBack) {
    OpenScene();
    const std::string dealt = Dump();
    TapCard(C("Ad"));
    TapCard(C("2d"));
    Run(1.0);
    // Twelve characters cover the first foundation's line and the start of the next, so a stray
    // third card on it would fail the match.
    EXPECT_EQ(Dump().substr(Dump().find("F1"), 12), "F1: Ad 2d\nF2");
    EXPECT_TRUE(C("4d").isOppened) << "the card beneath opens";
    ASSERT_EQ(cgm->Steps().size(), 2u);
    EXPECT_EQ(cgm->Steps()[1], (DataCardResume{C("2d").Id, C("Ad").Id, C("4d").Id, false, true, false}));
    EXPECT_EQ(vm->GetManagerLogic()->moves, 2);
    // Ten points for each of the two foundation moves, plus five for the 4d that turned face up:
    // 25.
    EXPECT_EQ(vm->GetManagerLogic()->score, 2 * 10 + 5);

    // Two undos in a row, with no time between them, must still unwind in reverse order. The score
    // goes back to 0, but moves climb from 2 to 4.
    vm->OnUndoPressed();
    vm->OnUndoPressed();
    Run(1.0);
    EXPECT_EQ(Dump(), dealt);
    EXPECT_TRUE(cgm->Steps().empty());
    EXPECT_EQ(vm->GetManagerLogic()->moves, 4) << "an undo counts as a move";
    EXPECT_EQ(vm->GetManagerLogic()->score, 0);
    vm->OnUndoPressed();  // empty stack: nothing, no move
    EXPECT_EQ(vm->GetManagerLogic()->moves, 4);
}

TEST_F(ControllerActions, DrawsRecycleAndTheirUndo) {
    OpenScene();
    // The stock holds the 52 - 28 = 24 cards left after the columns, so drawing one at a time
    // empties it exactly.
    for (int i = 0; i < 24; ++i) {
        TapStock();
        Run(0.3);
    }
    EXPECT_FALSE(Model().GetStockStack().hasChildCard());
    EXPECT_EQ(Model().GetWasteStack().getChildCardsList().size(), 24u);
    EXPECT_EQ(services->Count("af_starting_streak"), 1) << "only the first stock tap of a deal";
    TapStock();  // the empty stock: a recycle
    Run(0.5);
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), 24u);
    EXPECT_EQ(G().countDeckTurn, 1);
    // Twenty-four draws and one recycle. A draw is stored with -99 in place of card ids and a
    // recycle with zeros, which tells the two apart.
    ASSERT_EQ(cgm->Steps().size(), 25u);
    EXPECT_EQ(cgm->Steps().front(), (DataCardResume{-99, -99, 1, false, false, false}));
    EXPECT_EQ(cgm->Steps().back(), (DataCardResume{0, 0, 0, false, false, false}));

    vm->OnUndoPressed();
    Run(0.5);
    EXPECT_EQ(Model().GetWasteStack().getChildCardsList().size(), 24u);
    EXPECT_EQ(G().countDeckTurn, 0);
    // The first undo took back the recycle, this one takes back the last draw: 3d returns alone to
    // the stock and 25 - 2 = 23 steps remain.
    vm->OnUndoPressed();
    Run(0.5);
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), 1u);
    EXPECT_EQ(Model().GetStockStack().getLastChildCard(), &C("3d"));
    EXPECT_EQ(cgm->Steps().size(), 23u);
}

TEST_F(ControllerActions, DrawThreeRecordsTheCardsDrawn) {
    G().isOneCardSet = false;
    OpenScene();
    TapStock();
    Run(0.5);
    EXPECT_EQ(Model().GetWasteStack().getChildCardsList().size(), 3u);
    ASSERT_EQ(cgm->Steps().size(), 1u);
    // For a stock step parentID holds the number of cards drawn and not a card's id.
    EXPECT_EQ(cgm->Steps()[0].parentID, 3);
}

TEST_F(ControllerActions, RefusedTapAndDropRecordNothing) {
    OpenScene();
    const std::string dealt = Dump();
    TapCard(C("Kh"));  // no empty column for the king
    std::vector<int> candidates{C("9h").Id};
    vm->OnDropCard(C("3c").Id, C("9d").Id, candidates, &C("3c"));    // refused by the rules
    // The moved card is offered as its own drop target.
    vm->OnDropCard(C("8s").Id, C("7h").Id, {C("8s").Id}, &C("8s"));  // a caller's error
    Run(1.0);
    EXPECT_EQ(Dump(), dealt);
    EXPECT_TRUE(cgm->Steps().empty());
    EXPECT_FALSE(vm->HasUndo());
    EXPECT_EQ(services->Count("Sound invalidMove"), 2);

    // Ad has a legal place, as the first test shows, so the unchanged table is due to the setting
    // alone.
    G().isAutoTapMoveSet = false;
    TapCard(C("Ad"));
    Run(0.5);
    EXPECT_EQ(Dump(), dealt) << "with tap-to-move off a tap only starts the clock";
    EXPECT_TRUE(G().isGameStarted);
}

TEST_F(ControllerActions, HintPlaybackShowsButMovesNothing) {
    OpenScene();
    const std::string dealt = Dump();
    auto hints = vm->GetHints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front().cardId(), C("Ad").Id);
    // Playback runs for two seconds of game time and must leave neither a changed table nor
    // anything to undo.
    vm->OnHintsPressed();
    Run(2.0);
    EXPECT_EQ(Dump(), dealt);
    EXPECT_FALSE(vm->HasUndo());
}

}  // namespace
}  // namespace controller_test
