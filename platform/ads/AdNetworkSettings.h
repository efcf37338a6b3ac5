#pragma once
// Settings of the simulated ad network and consent plug-in. They come from a
// JSON object of key to value (--ads-config FILE) and from option texts
// "KEY=VALUE[,KEY=VALUE...]" (--ads); unknown keys and bad values are logged
// and skipped, so a typo never stops the game.
//
// Keys (defaults for play):
//   fill_rate=1            chance that a load fills (0..1)
//   latency=0.5            seconds until a load or consent answers arrive
//   offline=false          every load fails as a network error
//   script=fill,nofill     outcomes taken by the next loads before fill_rate
//                          applies: fill | nofill | error | displayfail
//   close_delay=2          seconds before the interstitial's close enables
//   rewarded_seconds=5     length of the rewarded countdown
//   viewer=player          who closes a full-screen ad: player (the close
//                          button) | watch (closes once it may, a rewarded ad
//                          after its countdown) | skip (closes as early as
//                          it may: a rewarded ad pays nothing)
//   consent=auto           auto (stored choice, else the first-run panel when
//                          there is a window, else obtained) | ask (stored
//                          choice, else the panel) | obtained | denied | not_required
//   consent_delay=0.3      seconds before the plug-in answers
//   seed=1                 random source of fill_rate
//   instant=true           shorthand: latency, consent_delay and
//                          close_delay 0, rewarded_seconds 0, viewer watch
//   sdk_key, interstitial_id, rewarded_id, rewarded_interstitial_id,
//   banner_id, mrec_id     unit ids (an empty id disables its unit)
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

enum class LoadOutcome { Fill, NoFill, Error, DisplayFail };
enum class Viewer { Player, Watch, Skip };

struct AdNetworkSettings {
    double fillRate = 1.0;
    double latency = 0.5;
    bool offline = false;
    std::deque<LoadOutcome> script;
    double closeDelay = 2.0;
    double rewardedSeconds = 5.0;
    Viewer viewer = Viewer::Player;
    std::string consent = "auto";
    double consentDelay = 0.3;
    std::uint64_t seed = 1;

    std::string sdkKey = "quenbrook-local-sdk";
    std::string interstitialId = "quenbrook-interstitial";
    std::string rewardedId = "quenbrook-rewarded";
    std::string rewardedInterstitialId = "quenbrook-rewarded-interstitial";
    std::string bannerId = "quenbrook-banner";
    std::string mrecId = "quenbrook-mrec";

    // Applies "KEY=VALUE[,KEY=VALUE...]" over these settings; false when any
    // pair was rejected (the good ones still apply). `script` values inside
    // an option text are separated by '|' or ';' (',' separates pairs).
    bool Apply(std::string_view text, std::vector<std::string>* errors = nullptr);
    // Applies one key and value (JSON files and option texts both end here).
    bool Set(std::string_view key, std::string_view value, std::string* error = nullptr);

    // Defaults with `text` applied.
    static AdNetworkSettings Parse(std::string_view text, std::vector<std::string>* errors = nullptr);
    // Defaults with a JSON object file applied; false (defaults kept) when the
    // file is missing or not a JSON object.
    static bool LoadFile(const std::filesystem::path& path, AdNetworkSettings& out,
                         std::vector<std::string>* errors = nullptr);

    // The command line's settings: defaults (a headless run, with no player
    // to press a close button, lets the viewer watch every ad to its end),
    // then the --ads-config file when given, then the --ads text, into
    // `out`. False when the file, one of its keys or a pair was rejected (the
    // rest still applies; each problem is logged and listed in `errors`).
    static bool Read(std::string_view optionText, const std::filesystem::path& configFile, bool headless,
                     AdNetworkSettings& out, std::vector<std::string>* errors = nullptr);
    // Read, and the result becomes Global().
    static bool Configure(std::string_view optionText, const std::filesystem::path& configFile, bool headless,
                          std::vector<std::string>* errors = nullptr);

    // The settings the network and the consent plug-in read.
    static const AdNetworkSettings& Global();
    static void SetGlobal(AdNetworkSettings settings);
    // Takes the next scripted outcome of the global settings; false when the
    // script is used up.
    static bool TakeScripted(LoadOutcome& out);

    // "key=value" lines of every setting, for the debugger screen.
    std::vector<std::string> Describe() const;
};

std::string_view ToString(LoadOutcome outcome);
std::string_view ToString(Viewer viewer);

}  // namespace platform::ads
