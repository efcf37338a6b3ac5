#pragma once
// The interstitial unit and its delegate. The unit loads one ad at a time,
// reloads with back-off after a failed load and at once after the ad is used;
// the delegate continues the game after the ad.
#include <functional>
#include <string>

#include "framework/ads/IKSAdEvents.h"
#include "framework/ads/KSMediationAbsatrct.h"

namespace Ostrakit::MediationService {

class KSInterstitialAd : public KSMediationAbsatrct, public IKSInterstitialEvents {
public:
    static constexpr const char* kNoIdError = "KS: Mediation: Interstitial Ad Unit ID is no defined!!";

    void StartUp() override;
    void Initialize();
    void Load();
    // True when the ad is being shown; `onFinished` then runs once, when it
    // closes or fails to display. On false it is dropped (the caller goes on).
    bool Show(std::function<void()> onFinished = nullptr);

    void OnInterstitialLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnInterstitialFailedEvent(const std::string& id, const AdError& error) override;
    void OnInterstitialFailedToDisplayEvent(const std::string& id, const AdError& error,
                                            const AdInfo& info) override;
    void OnInterstitialDismissedEvent(const std::string& id, const AdInfo& info) override;
    void OnInterstitialRevenuePaidEvent(const std::string& id, const AdInfo& info) override;

protected:
    // The continuation of the ad on screen, taken by the first finish.
    std::function<void()> onFinished_;
};

class KSInterstitialAdDelegate : public KSInterstitialAd {
public:
    void OnInterstitialFailedToDisplayEvent(const std::string& id, const AdError& error,
                                            const AdInfo& info) override;
    void OnInterstitialDismissedEvent(const std::string& id, const AdInfo& info) override;

    // Runs the continuation of the request now (the HUD adds its 0.1 s).
    void startNext();
};

}  // namespace Ostrakit::MediationService
