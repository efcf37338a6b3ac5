// links: deckgen_lib
// Solver speed on random deals: deals proved per second and the share of
// random deals proved winnable within the per-deal budget.
#include <benchmark/benchmark.h>

#include "tools/deckgen/DealGenerator.h"

namespace {

using namespace deckgen;

constexpr std::uint64_t kBatch = 200;

// One iteration proves the same 200 random deals; argument: worker threads.
void BM_ProveRandomDeals(benchmark::State& state) {
    GeneratorOptions options;
    options.seed = 424242;
    options.threads = static_cast<int>(state.range(0));
    options.limits.maxNodes = 200000;
    double won = 0, nodes = 0, deals = 0;
    for (auto _ : state) {
        const auto proofs = ProveCandidates(options, Stream::Regular, 0, kBatch);
        for (const Proof& p : proofs) {
            won += p.outcome == Outcome::Won;
            nodes += static_cast<double>(p.nodes);
        }
        deals += static_cast<double>(proofs.size());
        benchmark::DoNotOptimize(proofs.data());
    }
    state.counters["deals_per_s"] = benchmark::Counter(deals, benchmark::Counter::kIsRate);
    state.counters["nodes_per_s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["won_share"] = won / deals;
}
BENCHMARK(BM_ProveRandomDeals)->Arg(1)->Arg(6)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// A winnable deal proved on its own (candidate 0 of the seed is won quickly).
void BM_ProveOneWinnableDeal(benchmark::State& state) {
    GeneratorOptions options;
    options.seed = 424242;
    options.threads = 1;
    const auto winnable = RegularDeals(options, 20);
    Solver solver(options.limits);
    std::size_t i = 0;
    for (auto _ : state) {
        const SolveResult r = solver.Solve(winnable[i++ % winnable.size()].deal);
        benchmark::DoNotOptimize(r.nodes);
    }
}
BENCHMARK(BM_ProveOneWinnableDeal)->Unit(benchmark::kMillisecond);

}  // namespace
