/*
 * Runs the start-up chain for analytics and remote configuration, and ties this component to the
 * rules core while it lives. Each asynchronous step captures a handle and continues only if the
 * component still exists, so a scene object destroyed midway ends the chain quietly. Awake and
 * OnDestroy mirror each other: what the first registers with the rules context and the
 * preferences, the second withdraws.
 */
#include "services/FirebaseManager.h"

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "platform/Analytics.h"
#include "rules/context/RulesContext.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Managers::Analytics {

namespace {

// Floors to whole seconds so that no fraction is printed: 12:00:59.9 gives 12:00:59.
std::string UtcText(std::chrono::system_clock::time_point t) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", std::chrono::floor<std::chrono::seconds>(t));
}

}  // namespace

void FirebaseManager::Awake() {
    // A duplicate leaves before it registers anything, so the first instance's defaults, sink and
    // sources stay as they are.
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Getters may be asked before the chain reaches InitRemoteConfig.
    platform::RemoteConfig::SetDefaults(DefaultsTable());
    RulesContext::Current().analyticsService = this;
    // The preference sources can be asked after this object has gone; the empty handle then
    // answers true for both options.
    engine::ObjectHandle<FirebaseManager> self(this);
    Managers::PlayerPrefManager::SetFirstRunSources({
        [self] { return self ? self->GetCardDrawOption() : true; },
        [self] { return self ? self->GetEnableTutorialMode() : true; },
        {},
    });
}

void FirebaseManager::OnDestroy() {
    // A duplicate is destroyed too, and must not withdraw the surviving instance's registrations.
    if (instance != this) return;
    instance = nullptr;
    // Cleared only while it still points here, so a sink set later by other code is kept.
    if (RulesContext::Current().analyticsService == this) RulesContext::Current().analyticsService = nullptr;
    Managers::PlayerPrefManager::ResetFirstRunSources();
}

void FirebaseManager::Start() {
    // The flag keeps a repeated Start from launching a second chain.
    if (instance != this || chainStarted_) return;
    chainStarted_ = true;
    engine::ObjectHandle<FirebaseManager> self(this);
    platform::Dependencies::CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
        FirebaseManager* fm = self.get();
        if (!fm) return;
        fm->dependencyStatus = status;
        if (status == platform::DependencyStatus::Available) {
            fm->InitializeFirebase();
            return;
        }
        spdlog::error("Could not resolve all Firebase dependencies: {}", platform::ToString(status));
        // The services are unusable, but the game must not wait for them:
        // the defaults (and values activated in an earlier run) serve.
        platform::RemoteConfig::SetDefaults(DefaultsTable());
        // No fetch follows on this path, so both flags are raised here; FetchComplete will not run
        // to raise the second.
        fm->firebaseInitialized = true;
        fm->firebaseRemoteConfigInitialized = true;
    });
}

void FirebaseManager::InitializeFirebase() {
    platform::Analytics::SetAnalyticsCollectionEnabled(true);
    platform::Analytics::SetUserProperty(platform::UserPropertyNames::kSignUpMethod, "Google");
    platform::Analytics::SetSessionTimeoutDuration(std::chrono::minutes(30));
    // Raised before the configuration steps, so a waiter can tell the two stages apart.
    firebaseInitialized = true;
    spdlog::info("Firebase initialized");
    InitRemoteConfig();
}

void FirebaseManager::InitRemoteConfig() {
    engine::ObjectHandle<FirebaseManager> self(this);
    platform::RemoteConfig::SetDefaultsAsync(DefaultsTable(), [self] {
        if (self) self->FetchDataAsync();
    });
}

void FirebaseManager::FetchDataAsync() {
    engine::ObjectHandle<FirebaseManager> self(this);
    // A zero cache age asks for fresh values instead of accepting recently fetched ones.
    platform::RemoteConfig::FetchAsync(std::chrono::seconds(0), [self](const platform::FetchTask& task) {
        if (self) self->FetchComplete(task);
    });
}

// The task's own outcome is only logged; the service's last fetch status decides what happens
// next.
void FirebaseManager::FetchComplete(const platform::FetchTask& task) {
    if (task.IsCanceled()) {
        spdlog::info("Fetch canceled.");
    } else if (task.IsFaulted()) {
        spdlog::info("Fetch encountered an error.");
    } else {
        spdlog::info("Fetch completed successfully!");
    }
    const platform::ConfigInfo info = platform::RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success:
            // The callback captures just the fetch time, so it needs no live manager.
            platform::RemoteConfig::ActivateAsync([fetchTime = info.fetchTime](bool) {
                spdlog::info("Remote data loaded and ready (last fetch time {}).", UtcText(fetchTime));
            });
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                spdlog::info("Fetch throttled until {}", UtcText(info.throttledEndTime));
            else
                spdlog::info("Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Pending:
            spdlog::info("Latest Fetch call still pending.");
            break;
    }
    // Reached from every case, so a failed, throttled or pending fetch also releases the waiters.
    firebaseRemoteConfigInitialized = true;
}

}  // namespace Quenbrook::Managers::Analytics
