#include "framework/KSMediationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Ostrakit::MediationService {

void KSMediationBehaviour::Awake() {
    if (__instance && __instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    __instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void KSMediationBehaviour::OnDestroy() {
    if (__instance == this) __instance = nullptr;
}

void KSMediationBehaviour::Start() {
    if (__instance != this) return;
    // No consent plug-in on this platform: the step ends at once.
    ConsentDone();
}

void KSMediationBehaviour::OnConsentStatusReceived(const std::string&) {
    ConsentDone();
}

void KSMediationBehaviour::ConsentDone() {
    if (_consentDone) return;
    _consentDone = true;
    if (_onConsentDismissedEvent) _onConsentDismissedEvent();
}

}  // namespace Ostrakit::MediationService
