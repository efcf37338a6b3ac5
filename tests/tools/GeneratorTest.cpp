/*
 * Checks the deal generator and the JSON form of its deals. The generator tests compare runs with
 * fixed seeds, since a deal must depend on seed, stream and index and not on how work is split
 * between threads. The JSON tests write a deal as a record, read it back and then damage the
 * record in two ways that the reader must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "tools/deckgen/DealGenerator.h"
#include "tools/deckgen/DeckJson.h"

namespace deckgen {
namespace {

using namespace date::literals;

// The fixed seed makes two runs comparable, and the node cap bounds the search spent on one
// candidate.
GeneratorOptions Quick(int threads) {
    GeneratorOptions o;
    o.seed = 99;
    o.threads = threads;
    o.limits.maxNodes = 20000;
    return o;
}

TEST(Generator, ShuffledDealsArePermutationsPerSeedStreamAndIndex) {
    const Deal a = ShuffledDeal(1, Stream::Regular, 0);
    Deal sorted = a;
    // Sorting a copy turns any permutation of the codes 0 to kDeckSize - 1 into the identity, so a
    // missing or doubled card shows up as a mismatch.
    std::sort(sorted.begin(), sorted.end());
    for (int c = 0; c < kDeckSize; ++c) EXPECT_EQ(sorted[c], c);
    EXPECT_EQ(a, ShuffledDeal(1, Stream::Regular, 0));
    EXPECT_NE(a, ShuffledDeal(1, Stream::Regular, 1));
    EXPECT_NE(a, ShuffledDeal(1, Stream::Daily, 0));
    EXPECT_NE(a, ShuffledDeal(2, Stream::Regular, 0));
}

TEST(Generator, SameResultsWhateverTheThreadCount) {
    const auto one = ProveCandidates(Quick(1), Stream::Regular, 5, 24);
    const auto four = ProveCandidates(Quick(4), Stream::Regular, 5, 24);
    ASSERT_EQ(one.size(), 24u);
    ASSERT_EQ(four.size(), 24u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        // Results come back in index order from the requested start: one[0] has index 5 and
        // one[23] has index 28.
        EXPECT_EQ(one[i].index, 5 + i);
        EXPECT_EQ(one[i].deal, four[i].deal);
        EXPECT_EQ(one[i].outcome, four[i].outcome);
        EXPECT_EQ(one[i].nodes, four[i].nodes);
        EXPECT_EQ(one[i].moves, four[i].moves);
    }
    const auto regular = RegularDeals(Quick(3), 10);
    ASSERT_EQ(regular.size(), 10u);
    for (const Proof& p : regular) EXPECT_EQ(p.outcome, Outcome::Won);
    EXPECT_TRUE(std::is_sorted(regular.begin(), regular.end(),
                               [](const Proof& a, const Proof& b) { return a.index < b.index; }));
}

TEST(Generator, DailyDealsCoverEveryDayWithTiersByWeekday) {
    const auto first = 2026_y / date::March / 2;  // a Monday
    const auto last = 2026_y / date::March / 15;
    const auto daily = DailyDeals(Quick(4), first, last);
    // Both end dates count: 2 to 15 March is 14 days, or two full weeks.
    ASSERT_EQ(daily.size(), 14u);
    std::set<Deal> distinct;
    // The start values are the neutral ones for min and max, so the first deal of each tier
    // replaces them.
    std::uint64_t easiestHard = UINT64_MAX, hardestEasy = 0;
    for (std::size_t i = 0; i < daily.size(); ++i) {
        EXPECT_EQ(date::sys_days{daily[i].day}, date::sys_days{first} + date::days{static_cast<int>(i)});
        EXPECT_EQ(daily[i].proof.outcome, Outcome::Won);
        // With a Monday at i = 0, Monday and Tuesday are tier 0, Wednesday and Thursday tier 1,
        // Friday to Sunday tier 2; i = 7 is tier 0 again.
        const int expectedTier = (i % 7 < 2) ? 0 : (i % 7 < 4) ? 1 : 2;
        EXPECT_EQ(daily[i].tier, expectedTier) << "day " << i;
        if (daily[i].tier == 0) hardestEasy = std::max(hardestEasy, daily[i].proof.nodes);
        if (daily[i].tier == 2) easiestHard = std::min(easiestHard, daily[i].proof.nodes);
        distinct.insert(daily[i].proof.deal);
    }
    EXPECT_EQ(distinct.size(), daily.size());
    // Node counts stand for difficulty here. Equal counts on both sides of a tier border are
    // allowed.
    EXPECT_LE(hardestEasy, easiestHard);
}

TEST(Generator, TutorialShape) {
    Deal deal;
    std::iota(deal.begin(), deal.end(), CardCode{0});
    // Tops of columns 1..7 sit at positions 0, 2, 5, 9, 14, 20, 27.
    auto withTops = [&](std::array<CardCode, 7> tops) {
        // Each swap brings one wanted card to its top position and keeps the deal a permutation.
        // The tops must be distinct: a later swap then leaves the tops already placed alone.
        Deal d = deal;
        const int at[7] = {0, 2, 5, 9, 14, 20, 27};
        for (int i = 0; i < 7; ++i)
            std::swap(d[at[i]], d[std::find(d.begin(), d.end(), tops[i]) - d.begin()]);
        return d;
    };
    const auto A = [](int r, int s) { return MakeCard(r, s); };
    // The accepted shape has an ace on column 1 and a 4 of hearts and 5 of clubs on the next two.
    // The refused deals change one top each: the ace becomes a 2, or the 4 becomes a spade and
    // matches the colour of the 5.
    EXPECT_TRUE(
        IsTutorialShaped(withTops({A(1, 0), A(5, 2), A(4, 1), A(9, 0), A(9, 3), A(11, 0), A(13, 3)})));
    EXPECT_FALSE(
        IsTutorialShaped(withTops({A(2, 0), A(5, 2), A(4, 1), A(9, 0), A(9, 3), A(11, 0), A(13, 3)})));
    EXPECT_FALSE(
        IsTutorialShaped(withTops({A(1, 0), A(5, 2), A(4, 3), A(9, 0), A(9, 3), A(11, 0), A(13, 3)})));
}

TEST(DeckJson, CardCodes) {
    const std::pair<CardCode, const char*> table[] = {
        {MakeCard(1, 1), "ah"}, {MakeCard(10, 3), "10s"}, {MakeCard(12, 0), "qd"}, {MakeCard(13, 2), "kc"}};
    for (auto [card, text] : table) {
        EXPECT_EQ(CardText(card), text);
        EXPECT_EQ(ParseCardText(text), card);
    }
    // Parsing accepts capitals, although CardText writes small letters.
    EXPECT_EQ(ParseCardText("AH"), MakeCard(1, 1));
    for (const char* bad : {"1h", "11s", "ax", "", "h", "100s"}) EXPECT_FALSE(ParseCardText(bad)) << bad;
}

TEST(DeckJson, RecordShapeAndRoundTrip) {
    const Deal deal = ShuffledDeal(3, Stream::Daily, 4);
    const auto record = DeckRecord(deal, kDailyAllowances, "2027-02-28");
    const char* keys[] = {"T1",    "T2",    "T3",   "T4",           "T5",          "T6",  "T7",
                          "Waste", "Hints", "Undo", "Reward_Hints", "Reward_Undo", "Date"};
    std::size_t k = 0;
    // The record keeps its keys in insertion order, so this pins the order in the written text as
    // well as the names.
    for (auto it = record.begin(); it != record.end(); ++it, ++k) EXPECT_EQ(it.key(), keys[k]);
    EXPECT_EQ(k, std::size(keys));
    EXPECT_EQ(record["T7"]["cards"].size(), 7u);
    EXPECT_EQ(record["Waste"]["cards"].size(), 24u);
    EXPECT_EQ(record["Date"], nlohmann::ordered_json::array({"2027-02-28"}));
    EXPECT_FALSE(DeckRecord(deal, kRegularAllowances).contains("Date"));

    const auto doc = nlohmann::json::parse(DeckListText({record, record}));
    ASSERT_EQ(doc["decks"].size(), 2u);
    EXPECT_EQ(DealFromDeck(doc["decks"][1]), deal);

    auto broken = nlohmann::json::parse(record.dump());
    // The copied card keeps the count at 52, so the reader has to notice the repeat itself.
    broken["T1"]["cards"][0] = broken["T2"]["cards"][0];
    EXPECT_FALSE(DealFromDeck(broken)) << "duplicate";
    broken = nlohmann::json::parse(record.dump());
    broken["Waste"]["cards"].erase(0);
    EXPECT_FALSE(DealFromDeck(broken)) << "51 cards";
}

}  // namespace
}  // namespace deckgen
