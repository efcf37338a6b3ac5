#pragma once
// Prepared deals: random deals proved winnable by the solver. Candidate i of a
// stream is shuffled from a seed mixed from (seed, stream, i) and proved on its
// own, so the output depends on the seed and the solver budget only, never on
// the number of threads.
#include <atomic>
#include <cstdint>
#include <vector>

#include <date/date.h>

#include "tools/deckgen/Solver.h"

namespace deckgen {

// The seed of the lists shipped under data/decks.
constexpr std::uint64_t kShippedSeed = 20260101;

struct GeneratorOptions {
    std::uint64_t seed = 1;
    int threads = 0;     // 0: one per hardware thread
    SolveLimits limits;  // per deal; keep maxTime zero for reproducible lists
};

enum class Stream : std::uint64_t { Regular = 1, Daily = 2, Tutorial = 3 };

// A uniform shuffle of the 52 cards (own generator and Fisher-Yates, so the
// deal is the same with every standard library).
Deal ShuffledDeal(std::uint64_t seed, Stream stream, std::uint64_t index);

struct Proof {
    std::uint64_t index = 0;
    Deal deal{};
    Outcome outcome = Outcome::Dead;
    std::uint64_t nodes = 0;
    std::size_t moves = 0;  // length of the win found (Won only)
};

// Proves candidates [first, first + count) of a stream; results in index order.
// Stops early (fewer results) when the options' stop flag is raised.
std::vector<Proof> ProveCandidates(const GeneratorOptions& options, Stream stream, std::uint64_t first,
                                   std::uint64_t count);

// The first `count` winnable candidates of the regular stream, in order.
std::vector<Proof> RegularDeals(const GeneratorOptions& options, std::size_t count);

struct DailyDeal {
    date::year_month_day day;
    Proof proof;
    int tier = 0;  // 0 easy, 1 medium, 2 hard, by search effort
};

// One winnable deal per day from `first` to `last`. Difficulty follows the
// week: Monday and Tuesday easy, Wednesday and Thursday medium, Friday to
// Sunday hard, tiers cut at the thirds of the search effort of a pool of
// proved candidates.
std::vector<DailyDeal> DailyDeals(const GeneratorOptions& options, date::year_month_day first,
                                  date::year_month_day last);
int DailyTier(date::year_month_day day);

// The easy first deal: an ace face up on the table, a column-to-column move
// open from the start, and the shortest win among the first candidates.
Proof TutorialDeal(const GeneratorOptions& options);

// True when the deal starts with an ace among the column tops and a column top
// that fits on another column top.
bool IsTutorialShaped(const Deal& deal);

}  // namespace deckgen
