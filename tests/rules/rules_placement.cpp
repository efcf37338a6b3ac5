// Drop rules, tap places, drop effects and the table tests of GameLogic, read
// from a table model laid out by hand.
#include <gtest/gtest.h>

#include <set>

#include "rules/logic/GameLogic.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::logic::DropEffect;
using Quenbrook::logic::GameLogic;
using Quenbrook::Models::GamePlayData;

// The logic works on the same board object the test holds, so a change made through GetHolder is
// seen by it. Arrange lays out the table model instead and leaves this dealt board alone. The
// board is declared before the logic and is therefore destroyed after it.
class RulesPlacement : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        board = std::make_unique<GamePlayData>(
            *Quenbrook::Utilites::SolutionParser().DeckParse(DeckLine(AllCodes())));
        logic = std::make_unique<GameLogic>(*board);
    }
    std::unique_ptr<GamePlayData> board;
    std::unique_ptr<GameLogic> logic;
};

TEST_F(RulesPlacement, CanAttachByTheFourRules) {
    // Piles are written bottom to top and "~" marks a face-down card. The 7h lies under two other
    // waste cards and is still accepted below, so CanAttach does not ask whether a waste card is
    // on top.
    Arrange({{"T1", "~2d 8s"},
             {"T2", "8h"},
             {"T3", "8d"},
             {"F1", "Ah 2h 3h 4h 5h"},
             {"T4", "~3d 4h"},
             {"F2", "Ac 2c 3c 4c 5c"},
             {"T5", "6c"},
             {"T6", "~2s 6s 5h"},
             {"T7", "Ks"},
             {"Waste", "7h Qd As"}});
    // A target is a card id or a base id: -104 - k for column k and -100 - f for foundation f.
    // Drops on a column give the placed sound and no effect, drops on a foundation an effect and
    // no placed sound.
    struct Row {
        const char* card;
        int target;  // 0: use targetCode
        const char* targetCode;
        bool ok;
        bool sound;
        DropEffect::Kind effect;
    } rows[] = {
        {"7h", 0, "8s", true, true, DropEffect::Kind::None},    // red on black, one lower
        {"7h", 0, "8h", false, false, DropEffect::Kind::None},  // same colour
        {"7h", 0, "8d", false, false, DropEffect::Kind::None},
        {"4h", 0, "5h", false, false, DropEffect::Kind::None},        // on a foundation, wrong rank
        {"6c", 0, "5c", true, false, DropEffect::Kind::Plain},        // foundation card, nothing on it
        {"6s", 0, "5c", false, false, DropEffect::Kind::None},        // carries the 5 of hearts
        {"Ks", -106, nullptr, false, false, DropEffect::Kind::None},  // column 2 is not empty
        {"Qd", -106, nullptr, false, false, DropEffect::Kind::None},
        {"As", -103, nullptr, true, false, DropEffect::Kind::Ace},  // empty foundation
        {"As", -106, nullptr, false, false, DropEffect::Kind::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.card) + " on " +
                     (row.targetCode ? row.targetCode : std::to_string(row.target)));
        // Cleared for each row, or the sound of the first row would count for the later ones.
        rec.calls.clear();
        int target = row.targetCode ? Id(row.targetCode) : row.target;
        EXPECT_EQ(logic->CanAttach(Id(row.card), target), row.ok);
        EXPECT_EQ(rec.Has("PlayCardPlaced"), row.sound);
        // The effect is compared only after an accepted drop; a refused row makes no claim about
        // it.
        if (row.ok) {
            EXPECT_EQ(logic->dropAnimations().kind, row.effect);
        }
    }
}

TEST_F(RulesPlacement, KingOnEmptyColumnClearsEffectAndAceNeedsEmptyPile) {
    Arrange({{"T1", "Kd"}, {"Waste", "As"}, {"T2", "Ah"}});
    ASSERT_TRUE(logic->CanAttach(Id("As"), -101));
    // The effect holds its kind, the foundation counted from 1 and the suit of the ace, here 3 for
    // spades.
    EXPECT_EQ(logic->dropAnimations(), (DropEffect{DropEffect::Kind::Ace, 1, 3}));
    ASSERT_TRUE(logic->CanAttach(Id("Kd"), -107));
    // The accepted column drop wipes the ace effect left by the call before. Without that,
    // PlayDropAnimation would replay it for the king.
    EXPECT_EQ(logic->dropAnimations().kind, DropEffect::Kind::None);
    EXPECT_FALSE(logic->CanAttach(Id("Ah"), -105));  // column base carries the tableau mark
    Ctx().allowFlip = false;
    rec.calls.clear();
    ASSERT_TRUE(logic->CanAttach(Id("Kd"), -108));
    EXPECT_FALSE(rec.Has("PlayCardPlaced"));  // no placed sound during auto-complete
}

TEST_F(RulesPlacement, TapPlacesPreferFoundationsAndPickColumnsAtRandom) {
    Arrange({{"F1", "Ad"},
             {"F2", "Ac"},
             {"T1", "Ah"},
             {"T2", "Ks"},
             {"T3", "10h"},
             {"T4", "9s"},
             {"T6", "10d"},
             {"T7", "2d"}});
    // Foundations 1 and 2 are taken, so the ace gets the base of the third.
    EXPECT_EQ(logic->GetBetterPlace(Id("Ah")), -103);
    EXPECT_EQ(logic->dropAnimations(), (DropEffect{DropEffect::Kind::Ace, 3, 1}));
    // Only column 5 is empty, and its base is -104 - 5 = -109.
    EXPECT_EQ(logic->GetBetterPlace(Id("Ks")), -109);      // first empty column
    // On a pile that has cards the answer is the id of its top card, not the base. The plain
    // effect carries -1 instead of a suit.
    EXPECT_EQ(logic->GetBetterPlace(Id("2d")), Id("Ad"));  // foundation wins over the columns
    EXPECT_EQ(logic->dropAnimations(), (DropEffect{DropEffect::Kind::Plain, 1, -1}));
    std::set<int> seen;
    // Both red tens take the 9s and the choice is random, so one call proves nothing. At even
    // odds, 40 calls would miss one of them about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) seen.insert(logic->GetBetterPlace(Id("9s")));
    EXPECT_EQ(seen, (std::set<int>{Id("10h"), Id("10d")}));
    // The full list is not random: it follows column order, T3 before T6. It also clears the
    // effect left by the searches before it.
    EXPECT_EQ(logic->FindAllPlaces(Id("9s")), (std::vector<int>{Id("10h"), Id("10d")}));
    EXPECT_EQ(logic->dropAnimations().kind, DropEffect::Kind::None);
    EXPECT_EQ(logic->GetBetterPlace(Id("10h")), -1);
    EXPECT_FALSE(logic->HasBetterPlace(-105));            // a base has no place
    EXPECT_TRUE(logic->FindAllPlaces(Id("Ad")).empty());  // an ace already on a foundation
}

TEST_F(RulesPlacement, DropEffectsReplayTheLastOneSet) {
    Arrange({{"F3", "Ac"}, {"T1", "2c"}, {"T2", "Ah"}});
    logic->PlayDropAnimation();
    EXPECT_TRUE(rec.calls.empty());
    ASSERT_TRUE(logic->CanAttach(Id("Ah"), -101));
    logic->PlayDropAnimation();
    // UpdateSlot numbers suits differently from the cards: hearts are card suit 1 but 0 here, and
    // clubs further down become 3. The slot is updated before its particles start.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"UpdateSlot 1 0", "SetAsLastSibling",
                                                   "ActivateParticleSlot 1", "PlayFoundationDropSound"}));
    ASSERT_TRUE(logic->CanAttach(Id("2c"), Id("Ac")));
    rec.calls.clear();
    logic->PlayDropAnimation();
    logic->PlayDropAnimation();  // kept after playing
    EXPECT_EQ(rec.Count("ActivateParticleSlot 3"), 2);
    EXPECT_FALSE(rec.Has("UpdateSlot 3 3"));
    rec.calls.clear();
    // Playing a plain effect leaves out the slot update; this call makes it separately.
    logic->CountinueDropEffect();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"UpdateSlot 3 3"}));  // clubs map to effect suit 3
}

TEST_F(RulesPlacement, CompletionAndCounts) {
    Arrange(
        {{"F1", "Kd"}, {"F2", "Kh"}, {"F3", "Kc"}, {"T1", "~Ks 5h"}, {"Stock", "2d 3d"}, {"Waste", "4d"}});
    EXPECT_FALSE(logic->IsComplete());
    EXPECT_FALSE(logic->IsTableauHasAllOpenCard());
    // The one closed card is the king under the 5h. Stock and waste cards are not counted.
    EXPECT_EQ(logic->GetTableauClosedCards(), 1);
    EXPECT_EQ(logic->DeckRestCardsCount(), 2);
    // The last card listed is the top of the stock. With an empty stock the answer is the stock
    // base, -100, as checked below.
    EXPECT_EQ(logic->GetLastClosedCardInDeck(), Id("3d"));
    EXPECT_FALSE(logic->IsDeckEmpty());
    EXPECT_FALSE(logic->isWasteEmpty());
    // A suit without foundation cards has no entry rather than a zero, so spades are missing. The
    // keys must match these spellings exactly.
    EXPECT_EQ(logic->GetFoundationCardsCount(),
              (std::map<std::string, int>{{"dimonds", 1}, {"hearts", 1}, {"clubs", 1}}));
    // The answer is the card directly beneath if it is face down; a card with nothing under it
    // gives -1.
    EXPECT_EQ(logic->ShouldOpenDownCard(Id("5h")), Id("Ks"));
    EXPECT_EQ(logic->ShouldOpenDownCard(Id("Ks")), -1);
    // Four kings alone count as complete, so the test looks at the kings and not at a total of 52
    // cards.
    Arrange({{"F1", "Kd"}, {"F2", "Kh"}, {"F3", "Kc"}, {"F4", "Ks"}});
    EXPECT_TRUE(logic->IsComplete());
    EXPECT_TRUE(logic->IsTableauHasAllOpenCard());
    EXPECT_TRUE(logic->IsDeckEmpty());
    EXPECT_EQ(logic->GetLastClosedCardInDeck(), -100);
    for (int code : {4, -1}) EXPECT_EQ(GameLogic::TellSuit(code), " ");
}

// The board keeps drawn cards in the stock list. A draw moves the front card to the back and opens
// it: 29, 30, 31 becomes 30, 31, 29. Undo takes the back card to the front and closes it.
TEST_F(RulesPlacement, LogicalStockRotation) {
    auto& deck = board->GetHolder()[0].element;
    deck.erase(deck.begin() + 3, deck.end());  // A, B, C = ids 29, 30, 31
    EXPECT_EQ(logic->GetNextDeckCard(), 29);
    ASSERT_EQ(deck.size(), 3u);
    EXPECT_EQ(deck[0].id, 30);
    EXPECT_EQ(deck[2].id, 29);
    EXPECT_TRUE(deck[2].isOpened);
    logic->UndoShiftDeck();
    EXPECT_EQ(deck[0].id, 29);
    EXPECT_FALSE(deck[0].isOpened);
    EXPECT_EQ(deck[1].id, 30);
    logic->ReverseDeck(true);
    for (const auto& c : deck) EXPECT_TRUE(c.isOpened);
    EXPECT_FALSE(Ctx().sim_lock);
    deck.clear();
    // On an empty list a draw gives -1, and the undo leaves the list empty.
    EXPECT_EQ(logic->GetNextDeckCard(), -1);
    logic->UndoShiftDeck();
    EXPECT_EQ(logic->DeckTotalCardsCount(), 0);
}

}  // namespace
}  // namespace rules_test
