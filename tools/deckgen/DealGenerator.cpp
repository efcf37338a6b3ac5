/*
 * Shuffles numbered candidate deals, runs the solver on them across threads and picks the regular,
 * daily and tutorial deals from the winnable ones. The lists all go through ProveCandidates, which
 * returns results in index order whichever thread finishes first. FirstWinnable calls it batch by
 * batch until it has enough. Daily deals are ranked within a whole pool of winners before they are
 * given to days, so another date range can give the same day another deal.
 */
#include "tools/deckgen/DealGenerator.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace deckgen {

namespace {

// Steps the state by a constant and returns a scrambled copy of it, so one start value gives the
// same sequence on every platform.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Unbiased integer in [0, bound) by rejection.
std::uint64_t Below(std::uint64_t& state, std::uint64_t bound) {
    // The limit is a multiple of bound, so each remainder is equally likely below it. With bound
    // 52 only the top 16 of the 2^64 values are drawn again. A bound of 0 would divide by zero;
    // the shuffle passes 2 or more.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        const std::uint64_t x = SplitMix(state);
        if (x < limit) return x % bound;
    }
}

bool Stopped(const GeneratorOptions& options) {
    return options.limits.stop && options.limits.stop->load(std::memory_order_relaxed);
}

int ThreadCount(const GeneratorOptions& options) {
    if (options.threads > 0) return options.threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    return std::max(1u, std::thread::hardware_concurrency());
}

// The first `count` winnable candidates of a stream, scanning in batches.
std::vector<Proof> FirstWinnable(const GeneratorOptions& options, Stream stream, std::size_t count) {
    std::vector<Proof> out;
    // 8 threads give batches of 128. The size only sets how much work may be wasted past the last
    // winner needed, not which winners are returned.
    const std::uint64_t batch = std::max<std::uint64_t>(64, 16ULL * ThreadCount(options));
    for (std::uint64_t first = 0; out.size() < count && !Stopped(options); first += batch) {
        for (Proof& p : ProveCandidates(options, stream, first, batch)) {
            if (p.outcome == Outcome::Won && out.size() < count) out.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace

Deal ShuffledDeal(std::uint64_t seed, Stream stream, std::uint64_t index) {
    std::uint64_t state = seed;
    // Stream and index are folded in one after the other, with a scramble before each, so
    // neighbouring candidates get unrelated shuffles. A change here or in Below changes the deals
    // a given seed produces.
    state = SplitMix(state) ^ static_cast<std::uint64_t>(stream) * 0xd1342543de82ef95ULL;
    state = SplitMix(state) ^ index * 0xaf251af3b0f025b5ULL;
    Deal deal;
    std::iota(deal.begin(), deal.end(), CardCode{0});
    for (int i = kDeckSize - 1; i > 0; --i)
        std::swap(deal[i], deal[Below(state, static_cast<std::uint64_t>(i) + 1)]);
    return deal;
}

std::vector<Proof> ProveCandidates(const GeneratorOptions& options, Stream stream, std::uint64_t first,
                                   std::uint64_t count) {
    std::vector<Proof> results(count);
    // Each worker writes only the slots whose k it claimed, so no lock is needed. vector<bool>
    // would not do here, since its packed bits share bytes between threads.
    std::vector<char> done(count, 0);
    std::atomic<std::uint64_t> next{0};
    auto work = [&] {
        Solver solver(options.limits);
        for (std::uint64_t k; (k = next.fetch_add(1)) < count;) {
            if (Stopped(options)) return;
            Proof& p = results[k];
            p.index = first + k;
            p.deal = ShuffledDeal(options.seed, stream, p.index);
            const SolveResult r = solver.Solve(p.deal);
            // Leaving done[k] at 0 makes the result list end before this candidate.
            if (r.outcome == Outcome::Stopped) return;
            p.outcome = r.outcome;
            p.nodes = r.nodes;
            p.moves = r.moves.size();
            done[k] = 1;
        }
    };
    const int threads = static_cast<int>(std::min<std::uint64_t>(ThreadCount(options), count));
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
    }
    // On a stop keep the unbroken run of finished candidates only.
    const auto firstMissing = std::find(done.begin(), done.end(), 0) - done.begin();
    // With done = 1, 1, 0, 1 only the first two results stay; the fourth is dropped so that no
    // index is skipped.
    results.resize(static_cast<std::size_t>(firstMissing));
    return results;
}

std::vector<Proof> RegularDeals(const GeneratorOptions& options, std::size_t count) {
    return FirstWinnable(options, Stream::Regular, count);
}

int DailyTier(date::year_month_day day) {
    const unsigned weekday = date::weekday{date::sys_days{day}}.c_encoding();  // 0 Sunday
    if (weekday == 1 || weekday == 2) return 0;
    if (weekday == 3 || weekday == 4) return 1;
    return 2;
}

std::vector<DailyDeal> DailyDeals(const GeneratorOptions& options, date::year_month_day first,
                                  date::year_month_day last) {
    const date::sys_days from{first};
    const date::sys_days to{last};
    if (to < from) return {};
    const auto days = static_cast<std::size_t>((to - from).count() + 1);

    // Each tier holds a third of the pool; the hard tier serves three days a week.
    const std::size_t poolSize = (days * 3 + 1) / 2 + 3;
    std::vector<Proof> pool = FirstWinnable(options, Stream::Daily, poolSize);
    // A stop during the search leaves a short pool, and tiers cut from it would differ from those
    // of a full run, so nothing is returned.
    if (pool.size() < poolSize) return {};

    std::vector<std::size_t> byEffort(pool.size());
    std::iota(byEffort.begin(), byEffort.end(), std::size_t{0});
    // Stable, so that equal node counts keep pool order and the tiers don't depend on the standard
    // library.
    std::stable_sort(byEffort.begin(), byEffort.end(),
                     [&](std::size_t a, std::size_t b) { return pool[a].nodes < pool[b].nodes; });
    std::vector<int> tierOf(pool.size());
    // With 14 deals, ranks 0 to 4 get tier 0, 5 to 9 tier 1 and 10 to 13 tier 2.
    for (std::size_t rank = 0; rank < byEffort.size(); ++rank)
        tierOf[byEffort[rank]] = static_cast<int>(rank * 3 / byEffort.size());

    std::array<std::vector<std::size_t>, 3> queues;  // pool order within each tier
    for (std::size_t i = 0; i < pool.size(); ++i) queues[tierOf[i]].push_back(i);
    std::array<std::size_t, 3> taken{};

    std::vector<DailyDeal> out;
    out.reserve(days);
    for (date::sys_days d = from; d <= to; d += date::days{1}) {
        const date::year_month_day ymd{d};
        const int tier = DailyTier(ymd);
        if (taken[tier] >= queues[tier].size()) throw std::logic_error("daily pool too small for its tier");
        out.push_back({ymd, pool[queues[tier][taken[tier]++]], tier});
    }
    return out;
}

bool IsTutorialShaped(const Deal& deal) {
    std::array<CardCode, kColumns> tops;
    for (int i = 0, end = 0; i < kColumns; ++i) {
        end += i + 1;
        // The tops sit at deal positions 0, 2, 5, 9, 14, 20 and 27.
        tops[i] = deal[end - 1];
    }
    const bool ace = std::any_of(tops.begin(), tops.end(), [](CardCode c) { return RankOf(c) == 1; });
    bool move = false;
    for (CardCode a : tops)
        for (CardCode b : tops)
            if (RankOf(b) == RankOf(a) + 1 && IsRed(a) != IsRed(b)) move = true;
    return ace && move;
}

Proof TutorialDeal(const GeneratorOptions& options) {
    constexpr std::uint64_t kCandidates = 1024;
    const std::vector<Proof> proofs = ProveCandidates(options, Stream::Tutorial, 0, kCandidates);
    const Proof* best = nullptr;
    for (const Proof& p : proofs) {
        if (p.outcome != Outcome::Won || !IsTutorialShaped(p.deal)) continue;
        // The strict comparison keeps the lowest index on a tie. The length is that of the win the
        // solver found, which need not be the shortest possible.
        if (!best || p.moves < best->moves) best = &p;
    }
    if (!best) throw std::runtime_error("no tutorial deal among the candidates");
    return *best;
}

}  // namespace deckgen
