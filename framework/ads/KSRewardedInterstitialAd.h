#pragma once
// The rewarded-interstitial unit and its delegate: loads, reloads with
// back-off and after use, shows when ready. No game reaction hangs on it.
#include <string>

#include "framework/ads/IKSAdEvents.h"
#include "framework/ads/KSMediationAbsatrct.h"

namespace Ostrakit::MediationService {

class KSRewardedInterstitialAd : public KSMediationAbsatrct, public IKSRewardedInterstitialEvents {
public:
    static constexpr const char* kNoIdError =
        "KS: Mediation: Rewarded Interstitial Ad Unit ID is no defined!!";

    int rewardedInterstitialRetryAttempt = 0;

    void StartUp() override;
    void Initialize();
    void Load();
    // True when the ad is being shown; without one loaded nothing happens.
    bool Show();

    void OnRewardedInterstitialAdLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedInterstitialAdFailedEvent(const std::string& id, const AdError& error) override;
    void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& id, const AdError& error,
                                                      const AdInfo& info) override;
    void OnRewardedInterstitialAdDisplayedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedInterstitialAdClickedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedInterstitialAdDismissedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& id, const AdReward& reward,
                                                     const AdInfo& info) override;
    void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& id, const AdInfo& info) override;
};

// The base behaviour only: the reward does nothing.
class KSRewardedInterstitialAdDelegate : public KSRewardedInterstitialAd {};

}  // namespace Ostrakit::MediationService
