/*
 * Tests the solver and the replay checker against each other and against small positions built by
 * hand. The positions have known outcomes, and the replay confirms that each winning line found is
 * legal and complete. Illegal lines go to the replay alone, to show that it refuses them and says
 * why. The last tests use shuffled deals to check solver reuse, the node budget and the stop flag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/deckgen/DealGenerator.h"
#include "tools/deckgen/Solver.h"

namespace deckgen {
namespace {

// Suit numbers as MakeCard takes them; they also index the foundation array.
constexpr int D = 0, H = 1, C = 2, S = 3;
CardCode Cd(int rank, int suit) {
    return MakeCard(rank, suit);
}

// Q♥ over a hidden J♠, K♠ alone, K♥ and Q♠ in the stock; the rest is home.
Position NearlyWon() {
    Position p;
    // Columns are listed from the bottom card to the top one, and hidden counts the face-down
    // cards from the bottom.
    p.columns[0] = {Cd(11, S), Cd(12, H)};
    p.hidden[0] = 1;
    p.columns[1] = {Cd(13, S)};
    // Highest rank home per suit, in the order D, H, C, S: hearts stand at the jack and spades at
    // the 10, so the next cards are Q♥ and J♠.
    p.foundation = {13, 11, 13, 10};
    p.stock = {Cd(13, H), Cd(12, S)};
    return p;
}

// Every column top waits for a face-down card of its own column, no column
// is empty and nothing fits anywhere.
Position Dead() {
    Position p;
    const CardCode cols[7][2] = {{Cd(10, D), Cd(13, D)}, {Cd(10, H), Cd(13, H)}, {Cd(12, C), Cd(13, C)},
                                 {Cd(12, S), Cd(13, S)}, {Cd(12, D), Cd(11, D)}, {Cd(12, H), Cd(11, H)},
                                 {Cd(10, C), Cd(11, C)}};
    for (int i = 0; i < 7; ++i) {
        p.columns[i] = {cols[i][0], cols[i][1]};
        p.hidden[i] = 1;
    }
    // Diamonds need the 10, for example, which lies under K♦. The tops are four kings and three
    // jacks, so no top fits on another.
    p.foundation = {9, 9, 9, 11};
    return p;
}

// The stock draws 2♠, 3♠, A♠: after the ace the 3♠ covers the 2♠, so only a
// recycle reaches it. The other spades lie face down under the 4♠.
Position NeedsRecycle() {
    Position p;
    // Ten cards from the king down to the 4. With nine hidden, only the 4♠ is face up, and neither
    // the 2♠ nor the 3♠ can go on it.
    for (int r = 13; r >= 4; --r) p.columns[0].push_back(Cd(r, S));
    p.hidden[0] = 9;
    p.foundation = {13, 13, 13, 0};
    p.stock = {Cd(2, S), Cd(3, S), Cd(1, S)};
    return p;
}

TEST(Solver, KnownPositions) {
    struct Case {
        const char* name;
        Position position;
        Outcome expected;
        bool recycles;
    };
    const Case cases[] = {
        {"nearly won", NearlyWon(), Outcome::Won, false},
        {"dead", Dead(), Outcome::Dead, false},
        {"needs a recycle", NeedsRecycle(), Outcome::Won, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh solver for each case, so no result can depend on an earlier one.
        Solver solver;
        const SolveResult r = solver.Solve(c.position);
        EXPECT_EQ(r.outcome, c.expected) << OutcomeName(r.outcome);
        if (c.expected != Outcome::Won) {
            EXPECT_TRUE(r.moves.empty());
            continue;
        }
        std::string why;
        EXPECT_TRUE(ReplayWins(c.position, r.moves, &why)) << why;
        const bool recycled = std::any_of(r.moves.begin(), r.moves.end(),
                                          [](const Move& m) { return m.kind == MoveKind::Recycle; });
        // Checked both ways: the recycle must appear where it is needed and must be absent from
        // the nearly won line.
        EXPECT_EQ(recycled, c.recycles);
    }
}

// Each line breaks one rule or ends too early; the replay must refuse it and give a reason.
TEST(Solver, ReplayRejectsIllegalLines) {
    using K = MoveKind;
    struct Case {
        const char* name;
        Position position;
        std::vector<Move> moves;
    };
    // The first two draws of NearlyWon turn up K♥ and then Q♠. A third draw finds no stock, a
    // recycle after one draw comes too early, and Q♠ can't go on the K♠ in column 1. In the run
    // case, a count of 2 would take the hidden J♠ along with Q♥.
    const Case cases[] = {
        {"stops short of the win", NearlyWon(), {{K::TableauToFoundation, 0}}},
        {"draw from an empty stock", NearlyWon(), {{K::Draw}, {K::Draw}, {K::Draw}}},
        {"recycle while the stock holds cards", NearlyWon(), {{K::Draw}, {K::Recycle}}},
        {"king of hearts home before the queen", NearlyWon(), {{K::Draw}, {K::WasteToFoundation}}},
        {"same colour on a column", NearlyWon(), {{K::Draw}, {K::Draw}, {K::WasteToTableau, -1, 1}}},
        {"face-down card in a run", NearlyWon(), {{K::TableauToTableau, 0, 1, 2}}},
        {"non-king on an empty column", NeedsRecycle(), {{K::Draw}, {K::WasteToTableau, -1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ReplayWins(c.position, c.moves, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(Solver, ProvesRandomDealsWithReplayableWins) {
    Solver solver;
    int won = 0;
    for (std::uint64_t i = 0; i < 12; ++i) {
        const Deal deal = ShuffledDeal(7, Stream::Regular, i);
        const SolveResult r = solver.Solve(deal);
        // Deals without a proved win are passed over; the count at the end keeps the test from
        // passing on too few wins.
        if (r.outcome != Outcome::Won) continue;
        ++won;
        std::string why;
        EXPECT_TRUE(ReplayWins(Position::FromDeal(deal), r.moves, &why)) << "deal " << i << ": " << why;
        // The table carried between calls must not change an answer.
        EXPECT_EQ(solver.Solve(deal).nodes, r.nodes);
    }
    EXPECT_GE(won, 6);  // about four deals in five are winnable
}

TEST(Solver, HonoursBudgetAndStopFlag) {
    Solver full;
    Deal deal{};
    for (std::uint64_t i = 0;; ++i) {
        deal = ShuffledDeal(7, Stream::Regular, i);
        // Looks for a deal that takes more than 500 nodes, so that the budget of 50 below is sure
        // to cut the search short.
        if (full.Solve(deal).nodes > 500) break;
    }
    SolveLimits small;
    small.maxNodes = 50;
    const SolveResult limited = Solver(small).Solve(deal);
    EXPECT_EQ(limited.outcome, Outcome::LimitReached);
    // Allows one node beyond the budget of 50.
    EXPECT_LE(limited.nodes, 51u);

    // The flag is set before the search begins, so the outcome doesn't depend on timing. The
    // limits hold a pointer to it, so it must outlive the solver.
    std::atomic<bool> stop{true};
    SolveLimits stopped;
    stopped.stop = &stop;
    EXPECT_EQ(Solver(stopped).Solve(deal).outcome, Outcome::Stopped);
}

}  // namespace
}  // namespace deckgen
