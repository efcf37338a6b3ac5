// links: quenbrook_game PkgConfig::HTTPLIB
// Start-up time, headless: from a new game session (folders, store, drawing,
// the loading scene) to the first frame of the home scene that takes input,
// offline and with a local content host serving the deck lists.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game/Game.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "screens/UtilityCanvas.h"
#include "tools/content-host/StaticServer.h"

namespace {

// Polled as the stop condition of the headless run. With no utility canvas there is nothing to
// block input, so a null instance counts as ready.
bool HomeTakesInput() {
    if (!engine::SceneManager::IsActive("Homepage")) return false;
    auto* lock = UtilityCanvas::instance();
    return !lock || !lock->IsInputBlocked();
}

void RunStartUp(benchmark::State& state, const std::string& webHost) {
    const auto root =
        std::filesystem::temp_directory_path() / ("quenbrook-bench-start-" + std::to_string(::getpid()));
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes what the previous iteration stored, so each start begins with an empty data
        // folder; the timer is paused because this is not start-up work.
        std::filesystem::remove_all(root);
        state.ResumeTiming();
        {
            // The session lives in its own block so that it is destroyed at the closing brace,
            // after the timer is paused and before it resumes. Shutdown is thus left out of the
            // result.
            Quenbrook::GameSession game;
            Quenbrook::GameOptions options;
            options.dataDir = root.string();
            options.headless = true;
            options.webHost = webHost;
            if (!game.Start(options)) {
                state.SkipWithError("the game did not start");
                return;
            }
            // Taken after Start returns, so the counter covers only the frames run while waiting
            // for the home scene.
            long before = engine::Time::frameCount;
            if (!engine::App::RunHeadlessUntil(HomeTakesInput, 60 * 60)) {
                state.SkipWithError("the home scene never took input");
                return;
            }
            // Overwritten each time: the reported counter is that of the last iteration, not an
            // average.
            frames = engine::Time::frameCount - before;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(root);
}

void BM_StartUpOffline(benchmark::State& state) {
    RunStartUp(state, {});
}

void BM_StartUpWithContentHost(benchmark::State& state) {
    contenthost::StaticServer server(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data" / "host");
    if (!server.Start(0)) {
        state.SkipWithError("no local content host");
        return;
    }
    // The address is asked for after the server has started, and the server stays in scope until
    // the runs end.
    RunStartUp(state, server.BaseUrl());
}

}  // namespace

// A fixed count of five starts replaces the library's own choice of how often to repeat.
BENCHMARK(BM_StartUpOffline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpWithContentHost)->Unit(benchmark::kMillisecond)->Iterations(5);
