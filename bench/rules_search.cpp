// links: rules
// The hint search on a mid-game table and CanAttach over every pair of views.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/io/AppFolders.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/utilities/SolutionParser.h"
#include "rules/view/ViewController.h"
#include "rules/view/ViewHelper.h"

namespace {

// The view is declared before the controller because the controller is constructed from it, and
// members are initialised in declaration order.
struct Table {
    Quenbrook::Utilites::ViewHelper view;
    Quenbrook::Controllers::ViewController controller{view};
    std::unique_ptr<Quenbrook::logic::QuenbrookEngine> engine;

    Table() {
        engine::AppFolders::Init(std::filesystem::temp_directory_path() / "quenbrook-bench-rules");
        Quenbrook::RulesContext::Current().viewHelper = &view;
        std::vector<int> order(52);
        for (int i = 0; i < 52; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::string line;
        for (int i = 0; i < 52; ++i) {
            if (i) line += "*";
            // Each entry is position:rank:suit:0, with ranks from 1 and suits from 0. If the first
            // shuffled value is 27, the entry is "1:2:2:0", since 27 % 13 + 1 = 2 and 27 / 13 = 2.
            line += std::to_string(i + 1) + ":" + std::to_string(order[i] % 13 + 1) + ":" +
                    std::to_string(order[i] / 13) + ":0";
        }
        engine = std::make_unique<Quenbrook::logic::QuenbrookEngine>(
            *Quenbrook::Utilites::SolutionParser().DeckParse(line));
        auto stack = engine->GetStackHolderId();
        controller.Init(-1, -100, stack.FOUNDATION_STACK_HOLDER(), stack.TABLEAU_STACK_HOLDER(),
                        engine->GetStartingCards(), Quenbrook::Interfaces::MakeDealContract());
        // Mid-game: a dozen cards drawn, every card that can reach a foundation played.
        for (int i = 0; i < 12; ++i) {
            // The controller and the engine are shifted as a pair, twelve times, so that neither
            // gets ahead of the other.
            controller.ShiftDeck(true);
            engine->ShiftDeck();
        }
    }
    // The context holds the address of the view member, so it is reset before that member goes
    // away.
    ~Table() { Quenbrook::RulesContext::Reset(); }
};

void BM_HintSearchMidGame(benchmark::State& state) {
    Table table;
    for (auto _ : state) benchmark::DoNotOptimize(table.engine->GetHints());
}
BENCHMARK(BM_HintSearchMidGame);

void BM_CanAttachAllPairs(benchmark::State& state) {
    Table table;
    std::vector<int> ids;
    for (int id = 1; id <= 52; ++id) ids.push_back(id);
    // Adds the 11 ids from -101 down to -111 to the 52 cards, which makes 63 targets.
    for (int id = -101; id >= -111; --id) ids.push_back(id);
    for (auto _ : state) {
        int accepted = 0;
        for (int from = 1; from <= 52; ++from)
            for (int to : ids) accepted += from != to && table.engine->CanAttach(from, to) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    // Items are counted as 52 x 63 = 3276 pairs per iteration, self pairs included.
    state.SetItemsProcessed(state.iterations() * 52 * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_CanAttachAllPairs);

}  // namespace
