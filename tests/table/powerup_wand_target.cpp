// The magic wand's choice of card, on a table model laid out by hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/view/ViewHelper.h"
#include "table/powerups/MagicWand.h"
#include "tests/support/DeckCodes.h"

namespace {

using Quenbrook::Models::CardItem;
using Quenbrook::Utilites::MagicWand;
using Quenbrook::Utilites::ViewHelper;

// A table model with every pile given as codes; "~" before a code lays it face
// down. Cards not named lie face up on column 1, where the wand never looks.
struct Board {
    // Codes are listed from the bottom of a pile to its top. The constructor indexes 7 columns and
    // 4 foundations, so a list assigned whole must keep that length, with empty lists for empty
    // piles.
    struct Piles {
        std::vector<std::vector<std::string>> columns = std::vector<std::vector<std::string>>(7);
        std::vector<std::vector<std::string>> foundations = std::vector<std::vector<std::string>>(4);
        std::vector<std::string> stock, waste;
    };

    // The deal puts the first starting card on top of the stock, so the cards
    // are listed in the order they are laid out, the stock's own cards last.
    explicit Board(const Piles& piles) {
        // The game data and rules context are shared between boards, so each board starts by
        // clearing them.
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        std::map<std::string, bool> named;
        // Strips one leading mark: "~" for face down or "^" for face up. Ids and named cards are
        // kept under the bare code.
        auto bare = [](std::string c) { return c[0] == '~' || c[0] == '^' ? c.substr(1) : c; };
        auto mark = [&](const std::vector<std::string>& list) {
            for (const auto& c : list) named[bare(c)] = true;
        };
        for (const auto& c : piles.columns) mark(c);
        for (const auto& f : piles.foundations) mark(f);
        mark(piles.stock);
        mark(piles.waste);
        // (pile, code, open) in laying order.
        struct Step {
            // A plain function pointer is enough because the pile lambdas below capture nothing.
            CardItem* (*pile)(ViewHelper&, size_t);
            size_t index;
            std::string code;
            bool open;
        };
        auto column = [](ViewHelper& m, size_t i) { return m.GetTableuStacks()[i]; };
        auto foundation = [](ViewHelper& m, size_t i) { return m.GetFoundationStacks()[i]; };
        auto waste = [](ViewHelper& m, size_t) { return &m.GetWasteStack(); };
        std::vector<Step> steps;
        // Runs through the deck from "Ad" (k = 0) to "Ks" (k = 51) and lays each card not named
        // anywhere on the first column, face up, so a full deck of 52 is always dealt.
        for (int k = 0; k < 52; ++k) {
            const std::string code = Code(k / 4 + 1, k % 4);
            if (!named.contains(code)) steps.push_back({column, 0, code, true});
        }
        for (size_t i = 0; i < 7; ++i)
            for (const auto& c : piles.columns[i]) steps.push_back({column, i, c, true});
        for (size_t i = 0; i < 4; ++i)
            for (const auto& c : piles.foundations[i]) steps.push_back({foundation, i, c, true});
        for (const auto& c : piles.waste) steps.push_back({waste, 0, c, true});
        // Cards to be laid out come first, in laying order, so each one is on top of the stock
        // when its turn comes. The stock's own cards follow in reverse, which leaves the last
        // listed code on top.
        std::vector<std::string> order;
        for (const auto& s : steps) order.push_back(bare(s.code));
        for (auto it = piles.stock.rbegin(); it != piles.stock.rend(); ++it) order.push_back(bare(*it));
        std::vector<Quenbrook::Models::Card> cards;
        for (const auto& code : order) {
            auto [rank, suit] = deck_codes::ParseCode(code);
            // Ids are positions in the deal counted from 1. They stay clear of the negative ids
            // passed to Init.
            ids[code] = static_cast<int>(cards.size()) + 1;
            cards.emplace_back(ids[code], rank, suit);
        }
        model.Init(-1, -100, {-101, -102, -103, -104}, {-105, -106, -107, -108, -109, -110, -111}, cards, {});
        for (const auto& s : steps) {
            CardItem& card = Card(bare(s.code));
            model.MoveCard(card, *s.pile(model, s.index)->getLastChildCard(), false);
            // A mark on the code decides the face; an unmarked card takes the face of its step.
            card.openCard(s.code[0] == '^' || (s.code[0] != '~' && s.open));
        }
        // Stock cards lie face down unless marked with "^".
        for (const auto& c : piles.stock) Card(bare(c)).openCard(c[0] == '^');
    }

    // Takes rank 1 to 13 and suit 0 to 3, in the order d, h, c, s. The empty first entry lets the
    // rank serve as the index: Code(10, 1) gives "10h".
    static std::string Code(int rank, int suit) {
        static const char* ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        return std::string(ranks[rank]) + "dhcs"[suit];
    }
    CardItem& Card(const std::string& code) { return model.getCardById(ids.at(code)); }
    // A null result from the wand becomes "none", so cases with and without a target can be
    // compared as text.
    std::string Target() {
        CardItem* t = MagicWand::FindTargetHiddenCard(model);
        return t ? Code(t->Rank, t->Suit) : "none";
    }

    ViewHelper model;
    std::map<std::string, int> ids;
};

TEST(PowerUpWandTarget, ChoosesByTheFoundationsNeedNotByWhereTheCardLies) {
    struct Case {
        const char* name;
        Board::Piles piles;
        std::string expected;
    };
    // The empty foundations ask for aces in suit order. The diamond ace in the stock therefore
    // wins over the face-down club ace in a column.
    Board::Piles acesOnly;
    acesOnly.columns[4] = {"~Ac", "~9h", "Kd"};
    acesOnly.stock = {"5s", "Ad", "7h"};
    Board::Piles successors;
    // The tops are 3h, 3d, 7c and 9s. The two threes are lowest and diamonds come before hearts,
    // so 4d is wanted first, although 4h and 8c also lie hidden.
    successors.foundations = {{"Ah", "2h", "3h"},
                              {"Ad", "2d", "3d"},
                              {"Ac", "2c", "3c", "4c", "5c", "6c", "7c"},
                              {"As", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s"}};
    successors.columns[1] = {"~4h", "Qd"};
    successors.columns[3] = {"~8c", "~Jh", "Ks"};
    successors.stock = {"4d"};
    Board::Piles kingsDone;
    // Diamonds stop at the jack and the other suits run to the king, so the diamond queen is the
    // one card still wanted.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= (s == 0 ? 11 : 13); ++r) kingsDone.foundations[s].push_back(Board::Code(r, s));
    kingsDone.stock = {"Kd", "Qd"};
    Board::Piles wasteOnly;
    // Two needed aces lie on the waste and the other two face up on column 1. The hidden 2s does
    // not help, because no foundation holds its ace yet.
    wasteOnly.waste = {"Ah", "Ad"};
    wasteOnly.columns[6] = {"~2s", "3d"};
    Board::Piles faceUpStock;
    // The diamond ace is face up on column 1 and so out of reach. Hearts come next, and the open
    // Ah in the stock is taken before the hidden As.
    faceUpStock.stock = {"^Ah"};
    faceUpStock.columns[2] = {"~As", "Kc"};

    const Case cases[] = {
        {"all foundations empty: suit order beats candidate order", acesOnly, "Ad"},
        {"lowest foundation top first, lower suit first on equal ranks", successors, "4d"},
        {"a king top asks for nothing; the queen is found for the jack", kingsDone, "Qd"},
        {"waste cards are never candidates", wasteOnly, "none"},
        {"a stock card counts whatever its face", faceUpStock, "Ah"},
    };
    for (const auto& c : cases) {
        Board board(c.piles);
        EXPECT_EQ(board.Target(), c.expected) << c.name;
    }
}

TEST(PowerUpWandTarget, NoFaceDownColumnCardAndAnEmptyStockGiveNoTarget) {
    // With no pile named, the whole deck lies face up on column 1 and the stock is empty.
    Board board(Board::Piles{});
    EXPECT_EQ(board.Target(), "none");
    EXPECT_TRUE(MagicWand::GetAllFacedDownCards(board.model).empty());
}

TEST(PowerUpWandTarget, FoundationTopsAreOrderedEmptyFirstThenRankThenSuit) {
    Board::Piles piles;
    // The piles are deliberately out of suit order, so the result must come from sorting. An empty
    // foundation is represented by its own root, then 2d comes before the threes, and 3c before 3s
    // because of suit.
    piles.foundations = {{"Ac", "2c", "3c"}, {}, {"As", "2s", "3s"}, {"Ad", "2d"}};
    Board board(piles);
    const auto tops = MagicWand::GetFoundationLastCards(board.model);
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_TRUE(tops[0]->isRoot);
    EXPECT_EQ(Board::Code(tops[1]->Rank, tops[1]->Suit), "2d");
    EXPECT_EQ(Board::Code(tops[2]->Rank, tops[2]->Suit), "3c");
    EXPECT_EQ(Board::Code(tops[3]->Rank, tops[3]->Suit), "3s");
}

}  // namespace
