#include "framework/KSUpdateController.h"

#include "framework/KSUpdateBehaviour.h"

namespace Ostrakit::UpdateModule {

namespace {
bool Forced() {
    auto* behaviour = KSUpdateBehaviour::Instance();
    return behaviour && behaviour->isForcedUpdate;
}
}  // namespace

void KSUpdateController::Awake() {
    if (!_instance) _instance = this;
}

void KSUpdateController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool KSUpdateController::isUpdateAvailable() {
    if (auto* behaviour = KSUpdateBehaviour::Instance()) behaviour->isForcedUpdate = isForcedUpdate();
    return false;
}

std::string KSUpdateController::getCurrentVersion() {
    return QUENBROOK_VERSION;
}

std::string KSUpdateController::getLatestVersion() {
    return QUENBROOK_VERSION;
}

bool KSUpdateController::isForcedUpdate() {
    return false;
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
    if (!Forced() && UpdatePanel) UpdatePanel->SetActive(false);
    if (!url.empty()) openedUrls.push_back(url);
}

}  // namespace Ostrakit::UpdateModule
