/*
 * Keeps one rewarded-interstitial unit loaded and shows it on request. StartUp runs Initialize
 * before Load because Initialize sets the unit id that Load and Show check, and binds the
 * handlers. After that the network's events drive the cycle: a failed load schedules another after
 * a delay, while a dismissed ad or one that could not be displayed is replaced at once.
 */
#include "framework/ads/KSRewardedInterstitialAd.h"

#include <spdlog/spdlog.h>

namespace Ostrakit::MediationService {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;

void KSRewardedInterstitialAd::StartUp() {
    Initialize();
    Load();
}

void KSRewardedInterstitialAd::Initialize() {
    _adUnitId = _adUnitIdAndroid;
    platform::ads::AdEvents e;
    e.loaded = [this](const std::string& id, const AdInfo& info) {
        // Each handler compares the event's id with this unit's, so events of another unit are
        // dropped before they can touch the retry count or start a load here.
        if (id == _adUnitId) OnRewardedInterstitialAdLoadedEvent(id, info);
    };
    e.loadFailed = [this](const std::string& id, const AdError& error) {
        if (id == _adUnitId) OnRewardedInterstitialAdFailedEvent(id, error);
    };
    e.displayFailed = [this](const std::string& id, const AdError& error, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdFailedToDisplayEvent(id, error, info);
    };
    e.displayed = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdDisplayedEvent(id, info);
    };
    e.clicked = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdClickedEvent(id, info);
    };
    e.hidden = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdDismissedEvent(id, info);
    };
    e.rewardReceived = [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdReceivedRewardEvent(id, reward, info);
    };
    e.revenuePaid = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedInterstitialAdRevenuePaidEvent(id, info);
    };
    Bind(AdFormat::RewardedInterstitial, std::move(e));
}

void KSRewardedInterstitialAd::Load() {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return;
    }
    AdNetwork::Load(AdFormat::RewardedInterstitial, _adUnitId);
}

// False covers a missing id, an ad already on screen and an ad that is not ready. No load is
// started here; the event handlers see to that.
bool KSRewardedInterstitialAd::Show() {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return false;
    }
    if (AdNetwork::Showing() || !AdNetwork::IsReady(AdFormat::RewardedInterstitial, _adUnitId)) return false;
    AdNetwork::Show(AdFormat::RewardedInterstitial, _adUnitId);
    return true;
}

void KSRewardedInterstitialAd::OnRewardedInterstitialAdLoadedEvent(const std::string&, const AdInfo&) {
    rewardedInterstitialRetryAttempt = 0;
}

void KSRewardedInterstitialAd::OnRewardedInterstitialAdFailedEvent(const std::string&, const AdError&) {
    // Counted before the delay is worked out, so the first failure in a row asks RetryDelay for
    // attempt 1 and the second for attempt 2. A successful load sets the count back to 0.
    ++rewardedInterstitialRetryAttempt;
    Invoke("Load", RetryDelay(rewardedInterstitialRetryAttempt), [this] { Load(); });
}

void KSRewardedInterstitialAd::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&,
                                                                            const AdError&, const AdInfo&) {
    // Reloads without a delay and leaves the retry count alone, since that count tracks failed
    // loads only.
    Load();
}

void KSRewardedInterstitialAd::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const AdInfo&) {}
void KSRewardedInterstitialAd::OnRewardedInterstitialAdClickedEvent(const std::string&, const AdInfo&) {}

void KSRewardedInterstitialAd::OnRewardedInterstitialAdDismissedEvent(const std::string&, const AdInfo&) {
    Load();
}

// Does nothing, but stays virtual, so a derived class can react to the reward by overriding it.
void KSRewardedInterstitialAd::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&,
                                                                           const AdReward&, const AdInfo&) {}
void KSRewardedInterstitialAd::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

}  // namespace Ostrakit::MediationService
