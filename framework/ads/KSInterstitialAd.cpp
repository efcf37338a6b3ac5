/*
 * Keeps a full-screen ad loaded and carries the caller's continuation across its display. A load
 * result either resets the failure counter or schedules another Load after a growing delay; a
 * close or a display failure asks for the next ad at once. Show stores the continuation, and the
 * delegate's handlers take it out and run it when the ad ends.
 */
#include "framework/ads/KSInterstitialAd.h"

#include <spdlog/spdlog.h>

#include "framework/ads/AdsGameLinks.h"

namespace Ostrakit::MediationService {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;

void KSInterstitialAd::StartUp() {
    // Initialize goes first: Load needs the id it copies, and the handlers must be bound before a
    // result can arrive.
    Initialize();
    Load();
}

void KSInterstitialAd::Initialize() {
    _adUnitId = _adUnitIdAndroid;
    platform::ads::AdEvents events;
    events.loaded = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnInterstitialLoadedEvent(id, info);
    };
    events.loadFailed = [this](const std::string& id, const AdError& error) {
        if (id == _adUnitId) OnInterstitialFailedEvent(id, error);
    };
    events.displayFailed = [this](const std::string& id, const AdError& error, const AdInfo& info) {
        if (id == _adUnitId) OnInterstitialFailedToDisplayEvent(id, error, info);
    };
    events.hidden = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnInterstitialDismissedEvent(id, info);
    };
    events.revenuePaid = [this](const std::string& id, const AdInfo& info) {
        if (id == _adUnitId) OnInterstitialRevenuePaidEvent(id, info);
    };
    // Bind ignores a second set of handlers, so calling Initialize again only refreshes the id.
    Bind(AdFormat::Interstitial, std::move(events));
}

void KSInterstitialAd::Load() {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return;
    }
    AdNetwork::Load(AdFormat::Interstitial, _adUnitId);
}

bool KSInterstitialAd::Show(std::function<void()> onFinished) {
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return false;
    }
    // Showing takes no format, so a rewarded video on screen blocks this too. Returning here also
    // keeps the continuation of an interstitial already on screen from being overwritten.
    if (AdNetwork::Showing()) {
        spdlog::warn("KS: Mediation: another ad is on screen; no interstitial");
        return false;
    }
    if (!AdNetwork::IsReady(AdFormat::Interstitial, _adUnitId)) return false;
    // Stored after all the checks, so a refused call changes nothing, and before the ad is shown,
    // so a finish reported straight away would already find it.
    onFinished_ = std::move(onFinished);
    AdNetwork::Show(AdFormat::Interstitial, _adUnitId);
    AdsGameLinks::Call(AdsGameLinks::InterstitialAdStarted);
    return true;
}

void KSInterstitialAd::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    _retryAttempt = 0;
}

void KSInterstitialAd::OnInterstitialFailedEvent(const std::string&, const AdError& error) {
    // Counted before the delay is worked out: the first failure waits 2 s, the third 8 s, and the
    // sixth and later ones 64 s.
    ++_retryAttempt;
    spdlog::warn("KS: Mediation: Interstitial failed to load with error code: {}", error.message);
    Invoke("Load", RetryDelay(_retryAttempt), [this] { Load(); });
}

void KSInterstitialAd::OnInterstitialFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
    Load();
}

void KSInterstitialAd::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    Load();
}

void KSInterstitialAd::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo&) {}

void KSInterstitialAdDelegate::OnInterstitialFailedToDisplayEvent(const std::string& id, const AdError& error,
                                                                  const AdInfo& info) {
    // The base handler requests the next ad before the game continues. Unlike a normal close, this
    // path does not call InterstitialAdDismissed.
    KSInterstitialAd::OnInterstitialFailedToDisplayEvent(id, error, info);
    startNext();
}

void KSInterstitialAdDelegate::OnInterstitialDismissedEvent(const std::string& id, const AdInfo& info) {
    KSInterstitialAd::OnInterstitialDismissedEvent(id, info);
    AdsGameLinks::Call(AdsGameLinks::InterstitialAdDismissed);
    startNext();
}

void KSInterstitialAdDelegate::startNext() {
    // The member is emptied before the call, so a second finish finds nothing to run, and a
    // continuation that calls Show can store a new one without losing it. The explicit null is
    // needed because a moved-from std::function has no specified content.
    auto next = std::move(onFinished_);
    onFinished_ = nullptr;
    if (next) next();
}

}  // namespace Ostrakit::MediationService
