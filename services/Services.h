#pragma once
// One-call set-up of the online services from the command line, after
// engine::AppFolders::Init:
//   Quenbrook::Services::Configure({.remoteConfig = url, .webHost = ..., .contentHost = ...});
// Remote configuration then fetches from `remoteConfig` (http or https, or a
// local JSON file: a path or file://path), else from the shipped
// data/remote_config.json; activated values persist in
// remote_config_active.json in the app root. The attribution settings are
// loaded (environment, else attribution_settings.json in the app root).
// The hosts are kept for the deck-list download and the live events; empty
// means offline.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Quenbrook::Services {

struct Options {
    std::string remoteConfig;  // --remote-config URL
    std::string webHost;       // --web-host base URL (deck lists, web pages)
    std::string contentHost;   // --content-host base URL (events and their bundles)
};

void Configure(const Options& options);

// Where a --remote-config text points: `url` for http(s), else `file` for a
// local file. `error` says why the text is unusable (an unsupported scheme,
// no such file); empty when it is usable.
struct RemoteConfigSource {
    std::string url;
    std::filesystem::path file;
    std::string error;
};
RemoteConfigSource ParseRemoteConfigSource(std::string_view text);
// What Configure was given; hosts without a trailing '/'.
const Options& Current();

// The long-lived service objects, as the loading scene creates them: an
// object "FirebaseManager" and one "AppsFlyerManager" in the active scene,
// each with its component (later copies destroy themselves).
void CreateServiceObjects();

}  // namespace Quenbrook::Services
