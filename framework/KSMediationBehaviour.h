#pragma once
// The ads facade. For now only its consent step: without the consent
// plug-in the step finishes on the first frame. Kept across scene loads; the
// first instance wins, a later one destroys its own object.
#include <functional>
#include <string>

#include "framework/KSAbstract.h"

namespace Ostrakit::MediationService {

class KSMediationBehaviour : public KSAbstract {
public:
    static KSMediationBehaviour* Instance() { return __instance; }

    // The consent step has finished; the boot waits on it.
    bool _consentDone = false;
    bool _useConsent = true;
    // Raised once when the consent step finishes.
    std::function<void()> _onConsentDismissedEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The consent plug-in's answer; the status text is not read.
    void OnConsentStatusReceived(const std::string& status);

private:
    void ConsentDone();
    static inline KSMediationBehaviour* __instance = nullptr;
};

}  // namespace Ostrakit::MediationService
