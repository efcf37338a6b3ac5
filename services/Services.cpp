/*
 * Turns the command-line options into settings for remote configuration and attribution, and keeps
 * one copy for the rest of the program. Configure trims the hosts, lets ParseRemoteConfigSource
 * sort the address into a URL or a file, and hands the result to the platform layer. The app
 * folders must be set up first, because the file paths are built from them.
 */
#include "services/Services.h"

#include <spdlog/spdlog.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/io/AppFolders.h"
#include "platform/Attribution.h"
#include "platform/RemoteConfig.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Services {
namespace {

// Built on first use, so Current() gives empty options, not an error, before Configure has run.
Options& Stored() {
    static Options options;
    return options;
}

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool HasScheme(std::string_view text, std::string_view scheme) {
    if (text.size() < scheme.size() + 3 || text.substr(scheme.size(), 3) != "://") return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

RemoteConfigSource ParseRemoteConfigSource(std::string_view text) {
    RemoteConfigSource source;
    if (HasScheme(text, "http") || HasScheme(text, "https")) {
        source.url = std::string(text);
        return source;
    }
    if (HasScheme(text, "file")) {
        text.remove_prefix(7);
    } else if (text.find("://") != std::string_view::npos) {
        source.error = "unsupported address \"" + platform::RedactedUrl(text) + "\" (use http, https or a file)";
        return source;
    }
    source.file = std::filesystem::path(text);
    // With an error code the check answers false for an unreadable path instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source.file, ec))
        source.error = "no such file \"" + source.file.string() + "\"";
    return source;
}

void Configure(const Options& options) {
    Options& o = Stored();
    o.remoteConfig = options.remoteConfig;
    o.webHost = TrimSlash(options.webHost);
    o.contentHost = TrimSlash(options.contentHost);

    platform::RemoteConfigSettings rc;
    rc.file = engine::AppFolders::Resources() / "remote_config.json";
    if (!o.remoteConfig.empty()) {
        auto source = ParseRemoteConfigSource(o.remoteConfig);
        if (!source.error.empty()) spdlog::warn("Services: remote config: {}", source.error);
        rc.url = source.url;
        // An unsupported scheme leaves both url and file empty, so the shipped file stays in
        // place.
        if (!source.file.empty()) rc.file = source.file;
    }
    rc.activeFile = engine::AppFolders::Root() / "remote_config_active.json";
    platform::RemoteConfig::Configure(std::move(rc));
    platform::Attribution::UseSettings(platform::AttributionSettings::Load());
    spdlog::info("Services: remote config from {}, web host {}, content host {}",
                 o.remoteConfig.empty() ? "the shipped file" : platform::RedactedUrl(o.remoteConfig),
                 o.webHost.empty() ? "none" : platform::RedactedUrl(o.webHost),
                 o.contentHost.empty() ? "none" : platform::RedactedUrl(o.contentHost));
}

const Options& Current() {
    return Stored();
}

void CreateServiceObjects() {
    engine::GameObject::Create("FirebaseManager")->AddComponent<Managers::Analytics::FirebaseManager>();
    engine::GameObject::Create("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
}

}  // namespace Quenbrook::Services
