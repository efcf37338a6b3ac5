// links: rules
// Converting and validating a 1,000-deck list, and writing and reading its deck file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/io/AppFolders.h"
#include "rules/json/DataUtils.h"

namespace {

using Quenbrook::Models::JSON::Deck;
using Quenbrook::Utilites::JSON::DataUtils;

// Builds the same 1,000 decks on each call, because the generator starts from a fixed seed; the
// benchmarks therefore work on equal input.
std::vector<Deck> ThousandDecks() {
    std::vector<std::string> codes;
    for (const char* rank : {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"})
        for (char suit : std::string("dhcs")) codes.push_back(std::string(rank) + suit);
    std::mt19937 random(11);
    std::vector<Deck> decks(1000);
    for (auto& deck : decks) {
        // The codes are not put back in order between decks: each shuffle starts from the previous
        // deck's order, which still leaves a full set of 52.
        std::shuffle(codes.begin(), codes.end(), random);
        Deck::Pile* piles[] = {&deck.T1, &deck.T2, &deck.T3, &deck.T4, &deck.T5, &deck.T6, &deck.T7};
        size_t next = 0;
        // Column k takes k + 1 cards, 1 + 2 + ... + 7 = 28 in total, and the remaining 24 codes go
        // to the waste.
        for (int k = 0; k < 7; ++k)
            for (int i = 0; i <= k; ++i) piles[k]->cards.push_back(codes[next++]);
        while (next < codes.size()) deck.Waste.cards.push_back(codes[next++]);
        deck.Hints = deck.Undo = 2;
        deck.Reward_Hints = deck.Reward_Undo = 5;
    }
    return decks;
}

void Setup() {
    engine::AppFolders::Init(std::filesystem::temp_directory_path() / "quenbrook-bench-decks");
}

void BM_ParseList1000(benchmark::State& state) {
    // The JSON is made before the loop, so only parsing is timed.
    const std::string json = Deck::ListToJson(ThousandDecks());
    for (auto _ : state) benchmark::DoNotOptimize(Deck::ParseList(json));
}
BENCHMARK(BM_ParseList1000)->Unit(benchmark::kMillisecond);

// Validation, conversion to deck lines and the allowance lists (with the save of "Setting").
void BM_ConvertAndValidate1000(benchmark::State& state) {
    // The folders must be set before the conversion, which saves a record as part of its work.
    Setup();
    const auto decks = ThousandDecks();
    DataUtils utils;
    for (auto _ : state) benchmark::DoNotOptimize(utils.CreateDecks(decks, DataUtils::REGULAR));
}
BENCHMARK(BM_ConvertAndValidate1000)->Unit(benchmark::kMillisecond);

void BM_WriteAndRead1000DeckFile(benchmark::State& state) {
    Setup();
    DataUtils utils;
    // The text is converted once, outside the timing; the loop then writes and reads that same
    // text.
    const std::string text = utils.CreateDecks(ThousandDecks(), DataUtils::REGULAR);
    for (auto _ : state) {
        utils.UpdateConfigFile(text);
        benchmark::DoNotOptimize(utils.ReadConfigFile());
    }
    // Each iteration moves the text twice, once out and once in, hence the factor 2.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_WriteAndRead1000DeckFile)->Unit(benchmark::kMillisecond);

}  // namespace
