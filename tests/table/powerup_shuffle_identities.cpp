// The shuffle's identity exchange as plain data, with seeded generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "table/powerups/ShuffleIdentities.h"

namespace {

using Quenbrook::Utilites::CardIdentity;
using Quenbrook::Utilites::RewriteDeckLine;
using Quenbrook::Utilites::ShuffleIdentities;

// `count` distinct identities starting at card number `first` (0..51).
std::vector<CardIdentity> Cards(int first, int count) {
    // Card number k becomes suit k % 4 and rank k / 4 + 1, suit first. Number 15 is suit 3, rank
    // 4; number 51 is suit 3, rank 13. Ranges that do not overlap therefore share no identity.
    std::vector<CardIdentity> out;
    for (int k = first; k < first + count; ++k) out.push_back({k % 4, k / 4 + 1});
    return out;
}

// Works on its own copy. The key rank * 4 + suit differs for each identity, so two lists with the
// same cards always sort to the same sequence.
std::vector<CardIdentity> Sorted(std::vector<CardIdentity> v) {
    std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.rank * 4 + a.suit < b.rank * 4 + b.suit; });
    return v;
}

std::vector<CardIdentity> Concat(std::initializer_list<std::vector<CardIdentity>> parts) {
    std::vector<CardIdentity> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Sizes {
    int pool, stock, waste;
};

// Whatever the sizes and the seed, the result is a permutation of the inputs.
TEST(PowerUpShuffleIdentities, KeepsEveryIdentityExactlyOnce) {
    // The sizes cover a pool larger and smaller than the stock, and an empty pool, stock or waste.
    const Sizes cases[] = {{15, 10, 3}, {6, 20, 8}, {0, 12, 4}, {21, 0, 0}, {3, 0, 9}, {21, 24, 0}};
    for (const auto& c : cases)
        for (std::uint64_t seed : {1u, 7u, 12345u}) {
            // The three groups take consecutive card numbers, for example 0 to 14, 15 to 24 and 25
            // to 27, so a lost or doubled identity shows in the sorted comparison.
            const auto pool = Cards(0, c.pool), stock = Cards(c.pool, c.stock),
                       waste = Cards(c.pool + c.stock, c.waste);
            const auto r = ShuffleIdentities(pool, stock, waste, seed);
            ASSERT_EQ(r.tableau.size(), pool.size());
            ASSERT_EQ(r.stock.size(), stock.size());
            ASSERT_EQ(r.waste.size(), waste.size());
            EXPECT_EQ(Sorted(Concat({r.tableau, r.stock, r.waste})), Sorted(Concat({pool, stock, waste})))
                << "pool " << c.pool << " stock " << c.stock << " waste " << c.waste << " seed " << seed;
        }
}

// With 15 pool, 10 stock and 3 waste cards, the waste takes stock faces 0 to 2, the pool takes the
// 3 waste faces and then stock faces 3 to 9. The 10 stock places are filled from the pool, and its
// 5 leftover identities stay in the tableau.
TEST(PowerUpShuffleIdentities, WasteTakesTheOldStockFacesAndThePoolTakesTheWaste) {
    const auto pool = Cards(0, 15), stock = Cards(15, 10), waste = Cards(25, 3);
    const auto r = ShuffleIdentities(pool, stock, waste, 99);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.waste[i], stock[i]) << i;
        EXPECT_EQ(r.tableau[i], waste[i]) << i;
    }
    // The rest of the exchanged stock goes to the next face-down cards; the stock holds pool identities.
    for (int i = 3; i < 10; ++i) EXPECT_EQ(r.tableau[i], stock[i]) << i;
    for (const auto& id : r.stock) EXPECT_NE(std::find(pool.begin(), pool.end(), id), pool.end());
}

// A pool of 6 limits the exchange to the first 6 places of stock and waste. Stock places 6 to 19
// and waste places 6 and 7 keep their identities.
TEST(PowerUpShuffleIdentities, OnlyAsManyStockAndWasteCardsAsThePoolHoldsChange) {
    const auto pool = Cards(0, 6), stock = Cards(6, 20), waste = Cards(26, 8);
    const auto r = ShuffleIdentities(pool, stock, waste, 3);
    for (int i = 6; i < 20; ++i) EXPECT_EQ(r.stock[i], stock[i]) << i;
    for (int i = 6; i < 8; ++i) EXPECT_EQ(r.waste[i], waste[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.waste[i], stock[i]) << i;
}

TEST(PowerUpShuffleIdentities, AnEmptyPoolChangesNothing) {
    const auto stock = Cards(0, 12), waste = Cards(12, 4);
    const auto r = ShuffleIdentities({}, stock, waste, 5);
    EXPECT_EQ(r.stock, stock);
    EXPECT_EQ(r.waste, waste);
    EXPECT_TRUE(r.tableau.empty());
}

// Stock and waste are empty, so the pool is only reordered within itself. The last check rules out
// a shuffle that returns its input unchanged.
TEST(PowerUpShuffleIdentities, TheSeedDecidesTheOrder) {
    const auto pool = Cards(0, 21);
    EXPECT_EQ(ShuffleIdentities(pool, {}, {}, 42).tableau, ShuffleIdentities(pool, {}, {}, 42).tableau);
    EXPECT_NE(ShuffleIdentities(pool, {}, {}, 42).tableau, ShuffleIdentities(pool, {}, {}, 43).tableau);
    EXPECT_NE(ShuffleIdentities(pool, {}, {}, 42).tableau, pool);
}

TEST(PowerUpShuffleIdentities, DeckLineTakesNewIdentitiesAndClosesEveryEntry) {
    const std::string line = "1:1:0:1*2:13:3:0*3:7:2:1";
    // The map goes from id to suit and rank, while the line stores rank before suit: {1, 5} for
    // card 2 is written as "2:5:1:0". Entries without a new identity are closed too.
    EXPECT_EQ(RewriteDeckLine(line, {{2, {1, 5}}}), "1:1:0:0*2:5:1:0*3:7:2:0");
    EXPECT_EQ(RewriteDeckLine(line, {}), "1:1:0:0*2:13:3:0*3:7:2:0");
    // A broken entry is left as it stands; the others are still rewritten.
    EXPECT_EQ(RewriteDeckLine("1:1:0:1*junk*x:2:3:0", {{1, {2, 9}}}), "1:9:2:0*junk*x:2:3:0");
}

}  // namespace
