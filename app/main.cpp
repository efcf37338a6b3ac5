// quenbrook: the game in a window, or headless on a virtual clock.
#include <CLI/CLI.hpp>

#include "app/game/Game.h"

int main(int argc, char** argv) {
    CLI::App cli{"Quenbrook: Klondike patience"};
    Quenbrook::GameOptions options;
    long frames = 0;
    double seconds = 0;
    std::uint64_t seed = 0;
    cli.add_option("--data-dir", options.dataDir, "App data root (default $XDG_DATA_HOME/quenbrook)");
    cli.add_flag("--headless", options.headless, "Run without a display on the virtual clock");
    auto* framesOpt =
        cli.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this long (game time), then quit")
                           ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "Headless: write the last frame as PNG");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--width", options.width, "Window or off-screen width in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--height", options.height, "Window or off-screen height in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--remote-config", options.remoteConfig,
                   "Remote-configuration source (http or https; default: the shipped values)");
    cli.add_option("--web-host", options.webHost, "Web host of the deck lists and pages (default: offline)");
    cli.add_option("--content-host", options.contentHost, "Content host of the live events (default: none)");
    cli.add_option("--ads", options.ads,
                   "Simulated ad network settings, e.g. fill_rate=0.5,latency=1,offline=true");
    cli.add_option("--ads-config", options.adsConfig, "Simulated ad network settings file (JSON)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }
    if (*framesOpt) options.frames = frames;
    if (*secondsOpt) options.seconds = seconds;
    if (*seedOpt) options.seed = seed;
    return Quenbrook::RunGame(options);
}
