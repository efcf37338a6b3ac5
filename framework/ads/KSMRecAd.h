/*
 * Declares a rectangle ad unit whose component start leads straight to Initialize, which creates
 * the view that Show and Hide switch.
 */
#pragma once
// The medium-rectangle unit and its delegate (no game reaction).
#include <string>

#include "framework/ads/IKSAdEvents.h"
#include "framework/ads/KSMediationAbsatrct.h"

namespace Ostrakit::MediationService {

class KSMRecAd : public KSMediationAbsatrct, public IKSMRecEvents {
public:
    static constexpr const char* kNoIdError = "KS: Mediation: MRed Ad Unit ID is no defined!!";

    // Read when Initialize creates the view, so set it before the component starts; a later change
    // waits for the next Initialize.
    platform::ads::ViewPosition _mrecPosition = platform::ads::ViewPosition::Centered;

    void StartUp() override { Initialize(); }
    void Initialize();
    void Show();
    void Hide();

    void OnMRecAdLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnMRecAdFailedEvent(const std::string& id, const AdError& error) override;
    void OnMRecAdClickedEvent(const std::string& id, const AdInfo& info) override;
    void OnMRecAdRevenuePaidEvent(const std::string& id, const AdInfo& info) override;
};

// Overrides nothing, so it keeps the unit's empty event handlers.
class KSMRecAdDelegate : public KSMRecAd {};

}  // namespace Ostrakit::MediationService
