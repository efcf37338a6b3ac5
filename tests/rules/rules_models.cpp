// Card identity, deck-line parsing, the logical board and the engine's debug dump.
#include <gtest/gtest.h>

#include "rules/logic/QuenbrookEngine.h"
#include "rules/models/GamePlayData.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::Models::Card;
using Quenbrook::Models::Contract;
using Quenbrook::Models::GamePlayData;
using Quenbrook::Utilites::SolutionParser;

// Each call parses a fresh deck with ids 1 to 52 in deal order. The optional is dereferenced
// unchecked, so the generated line has to parse.
std::vector<Card> FullDeck() {
    auto codes = AllCodes();
    auto cards = SolutionParser().DeckParse(DeckLine(codes));
    return *cards;
}

// An entry is id:rank:suit:open. Among these rows only an open field of exactly "1" gives a
// face-up card; blank, "0" and "true" all read as face down. The numbers are stricter: a missing
// field, a letter, an overflow or a trailing '*' refuses the whole line. Spaces and a leading plus
// sign are accepted.
TEST(RulesDeckLine, ParsesEntriesAndTheOpenField) {
    struct Row {
        const char* line;
        bool ok;
        int id, rank, suit;
        bool open;
    } rows[] = {
        {"1:13:0:1", true, 1, 13, 0, true},
        {"1:13:0:0", true, 1, 13, 0, false},
        {"1:13:0:", true, 1, 13, 0, false},
        {"1:13:0:true", true, 1, 13, 0, false},
        {" +7 : 3 :-1:1", true, 7, 3, -1, true},
        {"1:13:0", false, 0, 0, 0, false},
        {"", false, 0, 0, 0, false},
        {"1:x:0:1", false, 0, 0, 0, false},
        {"1:13:0:1*", false, 0, 0, 0, false},
        {"99999999999:1:1:1", false, 0, 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        auto cards = SolutionParser().DeckParse(row.line);
        ASSERT_EQ(cards.has_value(), row.ok);
        // A refused line holds no cards, so the zeros in those rows are only fillers and must not
        // be compared.
        if (!row.ok) continue;
        ASSERT_EQ(cards->size(), 1u);
        EXPECT_EQ((*cards)[0].id, row.id);
        EXPECT_EQ((*cards)[0].rank, row.rank);
        EXPECT_EQ((*cards)[0].suit, row.suit);
        EXPECT_EQ((*cards)[0].isOpened, row.open);
    }
}

// With its last character gone the line still has to give all 52 cards. A blank fourth field
// counts as face down, as in the row "1:13:0:" above.
TEST(RulesDeckLine, LineCutByOneCharacterParsesFaceDown) {
    std::string line = DeckLine(AllCodes());
    line.pop_back();
    auto cards = SolutionParser().DeckParse(line);
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->size(), 52u);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ((*cards)[i].id, i + 1);
        EXPECT_FALSE((*cards)[i].isOpened);
    }
}

// Solution entries have three fields: state, first card, second card. State 1 is a move and 3 a
// single draw. The draw's zero does not survive as a card id: cardId2 comes back as -1. Two fields
// are too few and refuse the line.
TEST(RulesDeckLine, SolutionLineGivesSinglePairContracts) {
    auto moves = SolutionParser().SolutionCommandsParse("1:5:-101*3:0:0");
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 2u);
    EXPECT_EQ((*moves)[0], Contract(Contract::State::Move, 5, -101));
    EXPECT_EQ((*moves)[1].Action(), Contract::State::ShiftDeckOnce);
    EXPECT_EQ((*moves)[1].cardId2(), -1);
    EXPECT_FALSE(SolutionParser().SolutionCommandsParse("1:5"));
}

// The last two constructor arguments are the payed flags. SetCard replaces id, rank, suit and face
// but leaves those flags as Copy carried them over. Suits 0 and 1 are red, 2 and 3 black.
TEST(RulesCard, FlagsSurviveCopyAndSetCardAndColourFollowsSuit) {
    Card card(3, 1, 2, false, true, true);
    Card copy = card.Copy();
    copy.SetCard(9, 13, 1, true);
    EXPECT_TRUE(copy.IsPayedForTableau());
    EXPECT_TRUE(copy.IsPayedForFoundation());
    EXPECT_EQ(copy.ToString(),
              "[Card: Id=9, Rank=13, Suit=1, IsOpened=True, IsRed=True, IsAce=False, IsKing=True]");
    for (int suit : {0, 1}) EXPECT_TRUE(Card(1, 1, suit).IsRed());
    for (int suit : {2, 3}) EXPECT_FALSE(Card(1, 1, suit).IsRed());
    // A default CardInfo uses -1 for "no card", which cannot be mistaken for a card id or a pile
    // base such as -100.
    Quenbrook::Models::CardInfo info;
    EXPECT_EQ(info.id, -1);
    EXPECT_EQ(info.containerIndex, -1);
    EXPECT_EQ(info.parentId, -1);
    EXPECT_EQ(info.card().id, -1);
    EXPECT_EQ(info.card().rank, -1);
}

// Holder 0 is the stock, 1 to 4 are the foundations and 5 to 11 the columns, so column k is holder
// 4 + k. Cards are dealt column by column, not row by row: column 3 gets ids 4, 5 and 6.
TEST(RulesBoard, DealPutsEntriesOnColumnsAndStock) {
    GamePlayData board(FullDeck());
    const auto& holder = board.GetHolder();
    ASSERT_EQ(holder[0].element.size(), 24u);
    // The columns use up 1 + 2 + ... + 7 = 28 cards, so the stock starts at id 29.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(holder[0].element[i].id, 29 + i);
    int next = 1;
    for (int k = 1; k <= 7; ++k) {
        const auto& column = holder[4 + k].element;
        ASSERT_EQ(column.size(), static_cast<size_t>(k));
        for (int j = 0; j < k; ++j) {
            EXPECT_EQ(column[j].id, next++);
            // The deck entries are face down, so it is the deal that turns up the last card of
            // each column.
            EXPECT_EQ(column[j].isOpened, j == k - 1);
        }
    }
    for (int f = 1; f <= 4; ++f) EXPECT_TRUE(holder[f].element.empty());
    auto ids = board.GetStartingCardsId();
    for (int i = 0; i < 52; ++i) EXPECT_EQ(ids[i], i + 1);
    // 28 cards lie in the columns, but the count is 21, which equals the face-down ones: 0 + 1 +
    // ... + 6.
    EXPECT_EQ(board.GetTableauCardCount(), 21);
    // 27 cards are one short of what the columns need, and the constructor throws instead of
    // dealing a partial board.
    EXPECT_THROW(GamePlayData(std::vector<Card>(27, Card(1, 1, 1))), std::invalid_argument);
}

// A base id is -100 minus the holder index, so -101 is holder 1 and -111 is holder 11. The bottom
// card of a pile has that base as its parent, any higher card the card below it. The stock base is
// not reported as found, yet it is still the parent of card 29.
TEST(RulesBoard, IdAnalizatorKnowsBasesAndCards) {
    GamePlayData board(FullDeck());
    EXPECT_FALSE(board.IdAnalizator(-100).isFind);
    auto f = board.IdAnalizator(-101);
    EXPECT_TRUE(f.isBase && f.isInFoundationBase && f.isFind);
    EXPECT_EQ(f.containerIndex, 1);
    auto t = board.IdAnalizator(-111);
    EXPECT_TRUE(t.isInTableauBase);
    EXPECT_EQ(t.containerIndex, 11);
    auto bottom3 = board.IdAnalizator(4);  // bottom of column 3
    EXPECT_TRUE(bottom3.isFirst && bottom3.isInTableau && bottom3.isCard);
    EXPECT_EQ(bottom3.parentId, -107);
    auto top3 = board.IdAnalizator(6);
    EXPECT_TRUE(top3.isLast);
    EXPECT_EQ(top3.parentId, 5);
    auto stock = board.IdAnalizator(29);
    EXPECT_TRUE(stock.isInDeck && stock.isFirst);
    EXPECT_EQ(stock.parentId, -100);
    EXPECT_FALSE(board.IdAnalizator(77).isFind);
}

TEST(RulesBoard, MovesRunsAndRefusesBadMoves) {
    GamePlayData board(FullDeck());
    // Three refusals: the stock as destination, a card onto itself, and a base as the card to
    // move.
    EXPECT_FALSE(board.Move(29, -100));
    EXPECT_FALSE(board.Move(12, 12));
    EXPECT_FALSE(board.Move(-105, 12));
    // Third card of column 5 (ids 11..15) onto an empty foundation: three cards move.
    ASSERT_TRUE(board.Move(13, -101));
    // Ids 13, 14 and 15 leave together and keep their order, so 11 and 12 stay behind and 13
    // becomes the bottom of the foundation. Move applies no drop rules, or this run would be
    // refused.
    EXPECT_EQ(board.GetCountElementsInHolder(9), 2);
    ASSERT_EQ(board.GetCountElementsInHolder(1), 3);
    EXPECT_EQ(board.GetHolder()[1].element[0].id, 13);
    // A card id as destination means the top of that card's pile.
    ASSERT_TRUE(board.Move(1, 11));
    EXPECT_EQ(board.GetHolder()[9].element.back().id, 1);
}

TEST(RulesBoard, RestartGivesTheDealBackEveryTime) {
    GamePlayData board(FullDeck());
    const std::string dealt = [&] {
        std::string s;
        for (const auto& c : board.GetStartingCards()) s += c.ToString();
        return s;
    }();
    // The dump joins all piles without separators. It shows changes of order and face, which is
    // enough here because card 28 leaves the end of the last pile for an earlier one.
    auto dump = [&] {
        std::string s;
        for (const auto& pile : board.GetHolder())
            for (const auto& c : pile.element) s += c.ToString();
        return s;
    };
    const std::string fresh = dump();
    board.Move(28, -101);
    board.TurnCard(27);
    board.Restart();
    EXPECT_EQ(dump(), fresh);
    // The second round proves that play after a restart does not write into the saved deal;
    // otherwise card 1 would come back with its turned face.
    board.TurnCard(1);
    board.Restart();
    EXPECT_EQ(dump(), fresh);
    EXPECT_EQ(
        [&] {
            std::string s;
            for (const auto& c : board.GetStartingCards()) s += c.ToString();
            return s;
        }(),
        dealt);
}

// MoveToEndList sends a card to the back of its pile and MoveToHomeList brings it to the front
// again, so the pair undoes a rotation. An id not on the board is refused.
TEST(RulesBoard, EndAndHomeListRestoreOrderAndSwapKeepsFaces) {
    GamePlayData board(FullDeck());
    ASSERT_TRUE(board.MoveToEndList(29));
    EXPECT_EQ(board.GetHolder()[0].element.back().id, 29);
    ASSERT_TRUE(board.MoveToHomeList(29));
    EXPECT_EQ(board.GetHolder()[0].element.front().id, 29);
    EXPECT_EQ(board.GetHolder()[0].element[1].id, 30);
    EXPECT_FALSE(board.MoveToEndList(99));
    board.SetOpenCard(2, false);
    board.ChangeTwoCards(1, 2);  // 1 is face up on column 1, 2 face down on column 2
    // Id 2 now stands where card 1 was, in holder 5, and is face up: the ids trade places while
    // each place keeps its face.
    auto one = board.IdAnalizator(2);
    EXPECT_EQ(one.containerIndex, 5);
    EXPECT_TRUE(one.card().isOpened);
}

TEST(RulesEngine, DebugDumpOfAFreshDeal) {
    Quenbrook::logic::QuenbrookEngine engine(FullDeck());
    auto all = engine.GetAllCards();
    ASSERT_EQ(all.size(), 52u);
    // The dump lists the 24 stock cards first and then the columns, so index 24 is card 1 and
    // index 51 the top of column 7. Zone indexes count from 0 within their zone, unlike holder
    // indexes.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(all[i].zone, Quenbrook::Interfaces::IDebugCardInfo::Zone::Deck);
        EXPECT_EQ(all[i].zoneIndex, 0);
        EXPECT_EQ(all[i].cardIndexInStack, i);
    }
    EXPECT_EQ(all[24].zone, Quenbrook::Interfaces::IDebugCardInfo::Zone::Tableu);
    EXPECT_EQ(all[24].zoneIndex, 0);
    EXPECT_EQ(all[51].zoneIndex, 6);
    EXPECT_EQ(all[51].cardIndexInStack, 6);
    EXPECT_EQ(all[24].ToString(),
              "Card Id: 1 Open: True Rank: Ace Suit: Diamonds Zone: Tableu ZoneIndex: 0 InStackIndex: 0");
    Quenbrook::Interfaces::IDebugCardInfo odd;
    // A rank outside the enum is printed as its number.
    odd.rank = static_cast<Quenbrook::Interfaces::IDebugCardInfo::Rank>(20);
    EXPECT_NE(odd.ToString().find("Rank: 20"), std::string::npos);
    // Holders run from 0 to 11, so 12 is the first index past the end.
    EXPECT_THROW(Quenbrook::logic::QuenbrookEngine::DebugZone(12), std::out_of_range);
    // Engine parent lookup of the first card of pile 0 and of a column bottom.
    EXPECT_EQ(engine.GetParentID(29), -100);
    EXPECT_EQ(engine.GetParentID(1), -105);
}

}  // namespace
}  // namespace rules_test
