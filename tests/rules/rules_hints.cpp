// The twelve hint steps, each on a table where no earlier step matches, and
// the stock test of the hint fallback.
#include <gtest/gtest.h>

#include "rules/logic/GameLogic.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::logic::GameLogic;
using Quenbrook::Models::Contract;
using Quenbrook::Models::GamePlayData;

class RulesHints : public RulesFixture {
protected:
    void SetUp() override {
        // The base part comes first, because it resets the shared state and wires the context that
        // the rules code uses.
        RulesFixture::SetUp();
        // The board is the same for every test, and Arrange moves only the cards of the view. The
        // parse result can be used unchecked because AllCodes is a complete deck.
        board = std::make_unique<GamePlayData>(
            *Quenbrook::Utilites::SolutionParser().DeckParse(DeckLine(AllCodes())));
        logic = std::make_unique<GameLogic>(*board);
    }
    // A pair given by card codes, or a pile base by id.
    int Ref(const std::string& ref) const { return ref[0] == '-' ? std::stoi(ref) : Id(ref); }
    // Ids come in pairs of card and target, up to three pairs, and unused places stay -1. {"Kh",
    // "-106"} becomes one move onto the base of T2.
    Contract Move(const std::vector<std::string>& ids) const {
        int v[6] = {-1, -1, -1, -1, -1, -1};
        for (size_t i = 0; i < ids.size(); ++i) v[i] = Ref(ids[i]);
        return Contract(Contract::State::Move, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    // `logic` is built on `board`, so the board is declared first and destroyed last.
    std::unique_ptr<GamePlayData> board;
    std::unique_ptr<GameLogic> logic;
};

TEST_F(RulesHints, EachStepGivesItsContract) {
    // Follow-up moves name cards as they lay before the hint. In 7a, 4h goes onto 5s, which frees
    // 5c for 4c. In 11, 6h goes down onto 7s, and the next pair still gives 7s as the target of
    // 5c, although 6h would then lie on it.
    struct Row {
        const char* name;
        std::map<std::string, std::string> table;
        std::vector<std::string> expected;  // empty: no hint
    } rows[] = {
        {"1 column ace before waste ace", {{"T4", "As"}, {"Waste", "Ah"}}, {"As", "-101"}},
        {"2 waste ace", {{"Waste", "Ah"}, {"T1", "9s"}, {"F1", "Ad"}}, {"Ah", "-102"}},
        {"3 column top to foundation", {{"F1", "Ad"}, {"T2", "5s"}, {"T3", "2d"}}, {"2d", "Ad"}},
        {"4 waste top to foundation", {{"F1", "Ad"}, {"Waste", "2d"}, {"T1", "9s"}}, {"2d", "Ad"}},
        {"5 top king off a card", {{"T1", "~3d Kh"}}, {"Kh", "-106"}},
        {"6 buried face-up king", {{"T1", "~3d Kh Qs"}}, {"Kh", "-106"}},
        {"7a free the card beneath for its foundation",
         {{"T3", "~2h 5c 4h"}, {"T6", "5s"}, {"F1", "Ac 2c 3c 4c"}},
         {"4h", "5s", "5c", "4c"}},
        {"7b uncover a face-down card", {{"T2", "~9d 5h"}, {"T5", "6s"}}, {"5h", "6s"}},
        {"8 empty a column", {{"T1", "9h"}, {"T2", "10s"}}, {"9h", "10s"}},
        {"8 not onto the twin of the card beneath", {{"T1", "10s 9h"}, {"T2", "10c"}}, {}},
        {"9 waste king to an empty column", {{"T1", "5s"}, {"Waste", "Kd"}}, {"Kd", "-106"}},
        {"10 waste top to a column", {{"Waste", "8d"}, {"T3", "9c"}}, {"8d", "9c"}},
        {"11 foundation card down, then uncover",
         {{"F1", "Ah 2h 3h 4h 5h 6h"}, {"T1", "7s"}, {"T2", "~9d 5c"}},
         {"6h", "7s", "5c", "7s"}},
        {"11 foundation card down, then free the card beneath",
         {{"F1", "Ah 2h 3h 4h 5h 6h"}, {"F2", "Ad 2d 3d 4d 5d"}, {"T1", "7s"}, {"T2", "7c 6d 5c"}},
         {"6h", "7s", "5c", "7s", "6d", "5d"}},
        {"12 stock highlight", {{"T1", "Kh"}, {"Stock", "3d 4d"}}, {"4d", "4d"}},
        {"nothing at all", {{"T1", "Kh"}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Arrange(row.table);
        // Clearing after Arrange leaves only the calls made by GetHints, which the message check
        // below depends on.
        rec.calls.clear();
        auto hints = logic->GetHints();
        if (row.expected.empty()) {
            EXPECT_TRUE(hints.empty());
            continue;
        }
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0], Move(row.expected));
        // A pair that names the same card twice is the stock highlight. The message must appear
        // with it and with no other step.
        EXPECT_EQ(rec.Has("ShowGameMessage Tap Deck to Draw a Card"), row.expected[0] == row.expected[1]);
    }
}

TEST_F(RulesHints, SilentKingSearchAndFoundationEffect) {
    Arrange({{"T1", "~3d Kh"}});
    logic->GetHints();
    EXPECT_FALSE(rec.Has("PlayCardPlaced"));  // step 5 looks up the empty column silently
    Arrange({{"F1", "Ad"}, {"T2", "5s"}, {"T3", "2d"}});
    logic->GetHints();
    // A hint that sends a card to a foundation also chooses the drop effect, here for 2d onto Ad.
    EXPECT_EQ(logic->dropAnimations().kind, Quenbrook::logic::DropEffect::Kind::Plain);
}

TEST_F(RulesHints, StockTestLooksAtEveryThirdCardInDrawThree) {
    // Board pile 0 keeps seven cards, ids 29..35: 3c 4c 5c 6c 7c 8c 9c.
    auto& deck = board->GetHolder()[0].element;
    // `deck` refers to the pile inside the board, so cutting it changes what `logic` sees.
    deck.erase(deck.begin() + 7, deck.end());
    struct Row {
        const char* top;  // a board column card (ids 1..28) on top of column 1
        int position;     // the only pile-0 card that fits on it
        // Positions count from 0. Drawing three reaches 2 and 5, and then the last card at 6,
        // although only one card is left for that draw. So 6h finds 5c at 2 in both modes, while
        // 8h needs 7c at 4, which only drawing one reaches.
        bool drawOne, drawThree;
    } rows[] = {
        {"6h", 2, true, true},  {"8h", 4, true, false}, {"10d", 6, true, true},
        {"5d", 1, true, false}, {"4d", 0, true, false}, {"9h", 5, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.top);
        Arrange({{"T1", row.top}});
        EXPECT_EQ(logic->HasHintInDeck(true), row.drawOne);
        EXPECT_EQ(logic->HasHintInDeck(false), row.drawThree);
    }
    // Only a red or black queen could go on a king, and the pile holds just 3c to 9c, so even
    // drawing one finds nothing.
    Arrange({{"T1", "Kh"}});
    EXPECT_FALSE(logic->HasHintInDeck(true));
    // An empty pile must give a plain no, without reading a card.
    deck.clear();
    EXPECT_FALSE(logic->HasHintInDeck(true));
}

}  // namespace
}  // namespace rules_test
