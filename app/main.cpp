// quenbrook: the game in a window, or headless on a virtual clock.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"

int main(int argc, char** argv) {
    CLI::App app{"Quenbrook: Klondike patience"};
    std::string dataDir;
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    std::string screenshot;
    std::uint64_t seed = 0;
    bool seeded = false;
    app.add_option("--data-dir", dataDir, "App data root (default $XDG_DATA_HOME/quenbrook)");
    app.add_flag("--headless", headless, "Run without a display on the virtual clock");
    app.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", seconds, "Run this long (game time), then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "Headless: write the last frame as PNG");
    app.add_option_function<std::uint64_t>("--seed", [&](std::uint64_t s) { seed = s, seeded = true; },
                                           "Seed of the random source");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }
    if (seeded) engine::Random::Seed(seed);
    if (!engine::AppFolders::Init(dataDir)) return 1;
    engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath());
    spdlog::info("Quenbrook {} data root {}", QUENBROOK_VERSION, engine::AppFolders::Root().string());
    (void)headless;
    engine::PlayerPrefs::Close();
    return 0;
}
