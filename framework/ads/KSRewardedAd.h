#pragma once
// The rewarded-video unit and its delegate. A request's reward runs at most
// once, and only when the video was watched to the end; a request without a
// loaded video opens the no-connection popup and pays nothing.
#include <functional>
#include <string>

#include "framework/ads/IKSAdEvents.h"
#include "framework/ads/KSMediationAbsatrct.h"

namespace Ostrakit::MediationService {

class KSRewardedAd : public KSMediationAbsatrct, public IKSRewardedEvents {
public:
    static constexpr const char* kNoIdError = "KS: Mediation: Rewarded Ad Unit ID is no defined!!";

    int _rewardedRetryAttempt = 0;

    void StartUp() override;
    void Initialize();
    void Load();
    // True when the video is being shown; `onReward` is kept for this one
    // video. False: nothing is kept (no video, or another ad is up).
    bool Show(std::function<void()> onReward = nullptr);

    void OnRewardedAdLoadedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedAdFailedEvent(const std::string& id, const AdError& error) override;
    void OnRewardedAdFailedToDisplayEvent(const std::string& id, const AdError& error,
                                          const AdInfo& info) override;
    void OnRewardedAdDisplayedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedAdClickedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedAdDismissedEvent(const std::string& id, const AdInfo& info) override;
    void OnRewardedAdReceivedRewardEvent(const std::string& id, const AdReward& reward,
                                         const AdInfo& info) override;
    void OnRewardedAdRevenuePaidEvent(const std::string& id, const AdInfo& info) override;

protected:
    // The reward of the video on screen; taken by the first reward event.
    std::function<void()> pendingReward_;
};

class KSRewardedAdDelegate : public KSRewardedAd {
public:
    void OnRewardedAdReceivedRewardEvent(const std::string& id, const AdReward& reward,
                                         const AdInfo& info) override;
};

}  // namespace Ostrakit::MediationService
