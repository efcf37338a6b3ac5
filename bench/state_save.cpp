// links: rules
// Saving the main record "Setting" (every table touch does it) with 500
// played deck lines, with and without the store's durable flush.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace {

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Utilites::GameData;

// Steps through the deck by 7, which shares no factor with 52, so the 52 ids get 52 different
// cards. With seed 0, id 7 gives card 49, hence rank 11, suit 3 and, as 7 is a multiple of 7, a
// final 1: "7:11:3:1".
std::string DeckLine(int seed) {
    std::string line;
    for (int id = 1; id <= 52; ++id) {
        if (id > 1) line += '*';
        const int card = (id * 7 + seed) % 52;
        line += std::to_string(id) + ":" + std::to_string(card % 13 + 1) + ":" + std::to_string(card / 13) +
                ":" + (id % 7 == 0 ? "1" : "0");
    }
    return line;
}

struct Store {
    std::filesystem::path root;
    Store() {
        root =
            std::filesystem::temp_directory_path() / ("quenbrook-bench-state-" + std::to_string(::getpid()));
        engine::AppFolders::Init(root);
        // The prefs path comes from the app folders, so those have to be initialised first.
        engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath());
        GameData& g = GameData::Instance();
        // The game data is a single shared instance; without clearing, a second store in the
        // process would hold 1,000 lines instead of 500.
        g.PlayedDecks.clear();
        for (int i = 0; i < 500; ++i) g.PlayedDecks.push_back(DeckLine(i));
        g.deckData = {DeckLine(1000)};
        g.hintsCount.assign(500, 3);
        g.undoCount.assign(500, 3);
    }
    ~Store() {
        // The store is closed before its folder is removed.
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_SettingText(benchmark::State& state) {
    Store store;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = PlayerPrefManager::SettingText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SettingText)->Unit(benchmark::kMicrosecond);

void BM_SaveSetting(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        // Changes the state before each save, so that successive saves do not start from identical
        // data.
        GameData::Instance().Coins += 1;
        PlayerPrefManager::Set();
    }
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMicrosecond);

}  // namespace
