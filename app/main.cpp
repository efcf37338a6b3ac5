// quenbrook: the game in a window, or headless on a virtual clock.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "platform/ads/AdNetworkSettings.h"
#include "services/Services.h"

namespace {

// A seed is a plain decimal number that fits 64 bits (no sign).
bool ReadSeed(const std::string& text, std::uint64_t& out) {
    // Emptiness is tested first because front() needs at least one character. The digit test then
    // turns away signs and leading spaces.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both halves are needed. "12x" parses as 12 without an error but stops before the x, and
    // 18446744073709551616 consumes every digit but reports a range error.
    return ec == std::errc() && end == text.data() + text.size();
}

// Problems the command-line parser does not see: values it accepts that
// would run forever, wrap around, or be ignored.
std::vector<std::string> CheckOptions(Quenbrook::GameOptions& options, const CLI::Option& secondsOpt,
                                      double seconds, const CLI::Option& seedOpt, const std::string& seed) {
    // Problems are collected instead of stopping at the first, so one run shows them all. The only
    // option changed here is the seed.
    std::vector<std::string> problems;
    // Game time never reaches infinity, and comparisons such as "less than" are false for nan, so
    // neither can serve as a time limit.
    if (secondsOpt && !std::isfinite(seconds))
        problems.push_back("--seconds: " + secondsOpt.as<std::string>() + " is not a finite number of seconds");
    std::uint64_t seedValue = 0;
    // Goes by whether the option was given, not by its value, so a seed of 0 counts as a real
    // seed.
    if (seedOpt) {
        if (ReadSeed(seed, seedValue))
            options.seed = seedValue;
        else
            problems.push_back("--seed: \"" + seed + "\" is not a whole number from 0 to 18446744073709551615");
    }
    // Parsed here only for the error text; the options keep the source as it was typed.
    if (!options.remoteConfig.empty()) {
        auto source = Quenbrook::Services::ParseRemoteConfigSource(options.remoteConfig);
        if (!source.error.empty()) problems.push_back("--remote-config: " + source.error);
    }
    std::vector<std::string> ads;
    // A throwaway target: the settings are read just to collect their problems, so a bad one is
    // reported before the game starts.
    platform::ads::AdNetworkSettings unused;
    platform::ads::AdNetworkSettings::Read(options.ads, options.adsConfig, options.headless, unused, &ads);
    // With a settings file in play a problem may come from either option, so the prefix names
    // both.
    for (const auto& a : ads) problems.push_back((options.adsConfig.empty() ? "--ads: " : "--ads/--ads-config: ") + a);
    return problems;
}

}  // namespace

// Parses, checks, then runs. A bad command line ends with 2 before any game code starts; otherwise
// the exit code is the game's own.
int main(int argc, char** argv) {
    CLI::App cli{"Quenbrook: Klondike patience"};
    Quenbrook::GameOptions options;
    long frames = 0;
    double seconds = 0;
    std::string seed;
    cli.add_option("--data-dir", options.dataDir, "App data root (default $XDG_DATA_HOME/quenbrook)");
    cli.add_flag("--headless", options.headless, "Run without a display on the virtual clock");
    // The option handles are kept because the variables alone cannot tell "not given" from a typed
    // 0.
    auto* framesOpt =
        cli.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this long (game time), then quit")
                           ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "Headless: write the last frame as PNG");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (0 to 2^64-1)");
    cli.add_option("--width", options.width, "Window or off-screen width in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--height", options.height, "Window or off-screen height in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--remote-config", options.remoteConfig,
                   "Remote-configuration source: an http or https address or a JSON file (default: the "
                   "shipped values)");
    cli.add_option("--web-host", options.webHost, "Web host of the deck lists and pages (default: offline)");
    cli.add_option("--content-host", options.contentHost, "Content host of the live events (default: none)");
    cli.add_option("--ads", options.ads,
                   "Simulated ad network settings, e.g. fill_rate=0.5,latency=1,offline=true");
    cli.add_option("--ads-config", options.adsConfig, "Simulated ad network settings file (JSON)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError. The library prints the text and returns 0
        // for it; its other codes are folded into 2, the same code the checks below use.
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }
    // Copied only when given, so "--frames 0" stays distinct from no frame limit.
    if (*framesOpt) options.frames = frames;
    if (*secondsOpt) options.seconds = seconds;
    auto problems = CheckOptions(options, *secondsOpt, seconds, *seedOpt, seed);
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::fprintf(stderr, "Run with --help for more information.\n");
        return 2;
    }
    return Quenbrook::RunGame(options);
}
