/*
 * Keeps a rewarded video loaded and holds the caller's reward until the network reports it earned.
 * Show stores the reward callback, the delegate's reward handler takes it out and runs it, and a
 * close or display failure clears what is left and loads the next video. Failed loads retry after
 * a growing delay until one succeeds. StartUp must bind the handlers and copy the id before it
 * loads.
 */
#include "framework/ads/KSRewardedAd.h"

#include <spdlog/spdlog.h>

#include "framework/ads/AdsGameLinks.h"

namespace Ostrakit::MediationService {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;

void KSRewardedAd::StartUp() {
    Initialize();
    Load();
}

void KSRewardedAd::Initialize() {
    _adUnitId = _adUnitIdAndroid;
    platform::ads::AdEvents e;
    e.loaded = [this](const std::string& id, const AdInfo& info) {
        // The id is compared on each event because the subscription is for the format, not for
        // this unit.
        if (id == _adUnitId) OnRewardedAdLoadedEvent(id, info);
    };
    e.loadFailed = [this](const std::string& id, const AdError& error) {
        if (id == _adUnitId) OnRewardedAdFailedEvent(id, error);
    };
    e.displayFailed = [this](const std::string& id, const AdError& error, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdFailedToDisplayEvent(id, error, info);
    };
    e.displayed = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdDisplayedEvent(id, info);
    };
    e.clicked = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdClickedEvent(id, info);
    };
    e.hidden = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdDismissedEvent(id, info);
    };
    e.rewardReceived = [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdReceivedRewardEvent(id, reward, info);
    };
    e.revenuePaid = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnRewardedAdRevenuePaidEvent(id, info);
    };
    Bind(AdFormat::Rewarded, std::move(e));
}

void KSRewardedAd::Load() {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return;
    }
    AdNetwork::Load(AdFormat::Rewarded, _adUnitId);
}

bool KSRewardedAd::Show(std::function<void()> onReward) {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return false;
    }
    // Comes before the readiness test, so a video refused because another ad is on screen does not
    // bring up the no-connection notice.
    if (AdNetwork::Showing()) {
        spdlog::warn("KS: Mediation: another ad is on screen; no rewarded video");
        return false;
    }
    if (!AdNetwork::IsReady(AdFormat::Rewarded, _adUnitId)) {
        // A missing video is reported to the game here, whereas the interstitial just returns
        // false.
        AdsGameLinks::Call(AdsGameLinks::ShowNoConnection);
        return false;
    }
    // Set once nothing can refuse the request any more, so a false return leaves the callback of a
    // running video in place.
    pendingReward_ = std::move(onReward);
    AdNetwork::Show(AdFormat::Rewarded, _adUnitId);
    return true;
}

void KSRewardedAd::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    _rewardedRetryAttempt = 0;
}

void KSRewardedAd::OnRewardedAdFailedEvent(const std::string&, const AdError&) {
    // This unit counts in its own field, not in the base class's _retryAttempt. The first failure
    // waits 2 s, the second 4 s, and a successful load starts the count again.
    ++_rewardedRetryAttempt;
    Invoke("Load", RetryDelay(_rewardedRetryAttempt), [this] { Load(); });
}

void KSRewardedAd::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
    // Nothing was watched, so the callback is dropped before the next load and cannot be paid out
    // by a later event.
    pendingReward_ = nullptr;
    Load();
}

void KSRewardedAd::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}
void KSRewardedAd::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void KSRewardedAd::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    // The reward, when earned, came before the close; a late one pays nothing.
    pendingReward_ = nullptr;
    Load();
}

// Pays nothing at this level; the stored callback runs from the delegate's override.
void KSRewardedAd::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {}
void KSRewardedAd::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

void KSRewardedAdDelegate::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                           const AdInfo&) {
    // Taken out before it runs, so a repeated reward event for the same video pays nothing. The
    // close that follows then finds the member already empty. A null callback is accepted and
    // skipped.
    auto reward = std::move(pendingReward_);
    pendingReward_ = nullptr;
    if (reward) reward();
}

}  // namespace Ostrakit::MediationService
