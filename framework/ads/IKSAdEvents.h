/*
 * Callback interfaces for the five ad formats, built on the ad network's own info, error and
 * reward types. A failed load reports only an error, while a failure to display also carries the
 * ad's info. The two rewarded formats have a reward handler apart from the dismissed one. Every
 * handler is pure virtual, so a concrete class must define the whole set of its format, even those
 * it has no use for.
 */
#pragma once
// The notifications each ad unit turns into handler calls, one interface per
// format. Every handler receives the ad unit id first.
#include <string>

#include "platform/ads/AdNetwork.h"

namespace Ostrakit::MediationService {

using AdInfo = platform::ads::AdInfo;
using AdError = platform::ads::AdError;
using AdReward = platform::ads::AdReward;

// A show ends in either the dismissed or the failed-to-display handler, so code that continues
// after an interstitial has to cover both. There is no displayed or clicked handler here.
class IKSInterstitialEvents {
public:
    virtual ~IKSInterstitialEvents() = default;
    virtual void OnInterstitialLoadedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnInterstitialFailedEvent(const std::string& id, const AdError& error) = 0;
    virtual void OnInterstitialFailedToDisplayEvent(const std::string& id, const AdError& error,
                                                    const AdInfo& info) = 0;
    virtual void OnInterstitialDismissedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnInterstitialRevenuePaidEvent(const std::string& id, const AdInfo& info) = 0;
};

// The reward comes through a handler of its own; a dismissal by itself does not say that one was
// earned.
class IKSRewardedEvents {
public:
    virtual ~IKSRewardedEvents() = default;
    virtual void OnRewardedAdLoadedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedAdFailedEvent(const std::string& id, const AdError& error) = 0;
    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& id, const AdError& error,
                                                  const AdInfo& info) = 0;
    virtual void OnRewardedAdDisplayedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedAdClickedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedAdDismissedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& id, const AdReward& reward,
                                                 const AdInfo& info) = 0;
    virtual void OnRewardedAdRevenuePaidEvent(const std::string& id, const AdInfo& info) = 0;
};

// The same eight notifications as for rewarded ads, under names of their own, so one class can
// implement both interfaces without the handlers colliding.
class IKSRewardedInterstitialEvents {
public:
    virtual ~IKSRewardedInterstitialEvents() = default;
    virtual void OnRewardedInterstitialAdLoadedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdFailedEvent(const std::string& id, const AdError& error) = 0;
    virtual void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& id, const AdError& error,
                                                              const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdDisplayedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdClickedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdDismissedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& id, const AdReward& reward,
                                                             const AdInfo& info) = 0;
    virtual void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& id, const AdInfo& info) = 0;
};

// A banner is a view in the page rather than a full-screen show, so there is no display, dismissal
// or reward to report, just loading, clicks and revenue.
class IKSBannerEvents {
public:
    virtual ~IKSBannerEvents() = default;
    virtual void OnBannerAdLoadedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnBannerAdFailedEvent(const std::string& id, const AdError& error) = 0;
    virtual void OnBannerAdClickedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnBannerAdRevenuePaidEvent(const std::string& id, const AdInfo& info) = 0;
};

// The same four notifications as for banners, named apart so that a class can tell the two
// formats' calls from each other.
class IKSMRecEvents {
public:
    virtual ~IKSMRecEvents() = default;
    virtual void OnMRecAdLoadedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnMRecAdFailedEvent(const std::string& id, const AdError& error) = 0;
    virtual void OnMRecAdClickedEvent(const std::string& id, const AdInfo& info) = 0;
    virtual void OnMRecAdRevenuePaidEvent(const std::string& id, const AdInfo& info) = 0;
};

}  // namespace Ostrakit::MediationService
