#include "services/Services.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/io/AppFolders.h"
#include "platform/Attribution.h"
#include "platform/RemoteConfig.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Services {
namespace {

Options& Stored() {
    static Options options;
    return options;
}

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

void Configure(const Options& options) {
    Options& o = Stored();
    o.remoteConfig = options.remoteConfig;
    o.webHost = TrimSlash(options.webHost);
    o.contentHost = TrimSlash(options.contentHost);

    platform::RemoteConfigSettings rc;
    rc.url = o.remoteConfig;
    rc.file = engine::AppFolders::Resources() / "remote_config.json";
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
