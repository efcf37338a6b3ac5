/*
 * Decides from the remote values whether the running version is out of date, and drives the update
 * panel and the store link. isUpdateAvailable compares the versions and copies the forced flag to
 * KSUpdateBehaviour; showUpdatePanel and onOpenStore act on that copy, so the check has to run
 * before them.
 */
#include "framework/KSUpdateController.h"

#include "framework/KSUpdateBehaviour.h"
#include "framework/core/KSHelper.h"
#include "framework/core/RemoteValues.h"
#include "framework/review/UrlText.h"
#include "framework/update/StoreAddress.h"
#include "framework/update/VersionCompare.h"
#include "platform/UrlOpener.h"
#include "platform/review/AppInfo.h"

namespace Ostrakit::UpdateModule {

namespace {

constexpr const char* kLatestKey = "latest_android_version";

// The flag as the last check left it, or false without a KSUpdateBehaviour; isForcedUpdate reads
// the remote value afresh.
bool Forced() {
    auto* behaviour = KSUpdateBehaviour::Instance();
    return behaviour && behaviour->isForcedUpdate;
}

}  // namespace

void KSUpdateController::Awake() {
    if (!_instance) _instance = this;
    url = FormatStoreUrl(AndroidRatingURI());
}

void KSUpdateController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool KSUpdateController::isUpdateAvailable() {
    const bool forced = isForcedUpdate();
    // Stored ahead of the early returns, so the flag is current even when the answer is no update.
    if (auto* behaviour = KSUpdateBehaviour::Instance()) behaviour->isForcedUpdate = forced;
    const std::string current = getCurrentVersion();
    const std::string latest = getLatestVersion();
    if (!RemoteValues::IsPublished(kLatestKey)) {
        KSHelper::LogInfo("Update check: no published version; going on");
        return false;
    }
    // An empty result means the texts can't be compared, which differs from a result of false.
    auto older = IsOlder(current, latest);
    if (!older) {
        KSHelper::LogWarnong("Update check: can't compare \"" + current + "\" with \"" + latest +
                             "\"; going on");
        return false;
    }
    if (*older) KSHelper::LogInfo("Update available: " + current + " -> " + latest);
    return *older;
}

std::string KSUpdateController::getCurrentVersion() {
    return platform::AppInfo::Version();
}

std::string KSUpdateController::getLatestVersion() {
    return RemoteValues::Text(kLatestKey, "1.4.0");
}

bool KSUpdateController::isForcedUpdate() {
    return RemoteValues::Bool("game_update_mode_forced", false);
}

void KSUpdateController::showUpdatePanel() {
    if (Forced() && CancelBtn) CancelBtn->SetActive(false);
    if (UpdatePanel) UpdatePanel->SetActive(true);
}

void KSUpdateController::closeUpdate(std::function<void()> callback) {
    if (UpdatePanel) UpdatePanel->SetActive(false);
    if (callback) callback();
}

void KSUpdateController::onOpenStore() {
    // A forced update keeps its panel up, so the player returns to it from the store.
    if (!Forced() && UpdatePanel) UpdatePanel->SetActive(false);
    if (url.empty()) return;
    openedUrls.push_back(url);
    platform::UrlOpener::Open(url);
}

std::string KSUpdateController::URLSanitization(const std::string& text) {
    return ReviewModule::URLSanitization(text);
}

}  // namespace Ostrakit::UpdateModule
