#pragma once
// The banner unit and its delegate. The view is created by the start-up
// (again by the HUD's retry loop); the delegate switches the HUD's banner
// area on when a banner loads and hands a failed one to the HUD's retry.
#include <string>

#include "engine/core/Math.h"
#include "framework/ads/IKSAdEvents.h"
#include "framework/ads/KSMediationAbsatrct.h"

namespace Ostrakit::MediationService {

class KSBannerAd : public KSMediationAbsatrct, public IKSBannerEvents {
public:
    engine::Color _backgroundColor = engine::Color::black();
    platform::ads::ViewPosition _bannerPosition = platform::ads::ViewPosition::TopCenter;

    void StartUp() override { Initialize(); }
    // Binds the notifications (once) and creates the banner view.
    void Initialize();
    void Show();
    void Hide();
    void Destroy();

    void OnBannerAdLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnBannerAdFailedEvent(const std::string& id, const AdError& error) override;
    void OnBannerAdClickedEvent(const std::string& id, const AdInfo& info) override;
    void OnBannerAdRevenuePaidEvent(const std::string& id, const AdInfo& info) override;
};

class KSBannerAdDelegate : public KSBannerAd {
public:
    void OnBannerAdLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnBannerAdFailedEvent(const std::string& id, const AdError& error) override;
};

}  // namespace Ostrakit::MediationService
