#pragma once
// The ads facade: the one way the game shows ads. It starts the ad-mediation
// service, runs the consent step on its first frame, and offers a show (and
// for the views a hide) per format; interstitials and banners go through the
// frequency rules (AdsFrequencyController). Kept across scene loads; the
// first instance wins, a later one destroys its own object.
//
// The five units are children of the facade's object ("Interstitial Ad", ...)
// with the unit ids of platform::ads::AdNetworkSettings::Global(); the views
// (placeholder ads, consent panel, debugger) are drawn by KSAdPresenter.
//
// For the game (each continuation or reward runs at most once per request,
// never inside the call):
//   auto* ads = KSMediationBehaviour::Instance();
//   bool shown = ads && ads->ShowInterstitial([] { HUDController::OnInterstitialFinished(); });
//   if (ads) ads->ShowRewarded([] { HUDController::OnRewardEarned(); });
//   ads->ShowBanner(); ads->HideBanner(); ads->IntializeBannerAds();
//   KSMediationBehaviour::NetworkReachable();
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/KSAbstract.h"
#include "platform/ads/AdNetwork.h"

namespace Ostrakit::MediationService {

class KSInterstitialAd;
class KSRewardedAd;
class KSRewardedInterstitialAd;
class KSBannerAd;
class KSMRecAd;
class KSAdPresenter;

class KSMediationBehaviour : public KSAbstract {
public:
    static KSMediationBehaviour* Instance() { return __instance; }

    // The consent step has finished; the boot waits on it.
    bool _consentDone = false;
    std::string _sdkKey;
    bool _useConsent = true;
    // Set by the scene before Awake, or created by Awake when left empty.
    KSInterstitialAd* InterstitialAd = nullptr;
    KSRewardedAd* RewardedAd = nullptr;
    KSRewardedInterstitialAd* RewardedInterstitialAd = nullptr;
    KSBannerAd* BannerAd = nullptr;
    KSMRecAd* MRecAd = nullptr;
    // Raised when the service reports itself initialised.
    std::function<void(const platform::ads::SdkConfiguration&)> _onMediaionInitializedEvent;
    // Raised once when the consent step finishes.
    std::function<void()> _onConsentDismissedEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The consent plug-in's answer; the status text is not read.
    void OnConsentStatusReceived(const std::string& status);
    void AndroidConsent();

    // Within the frequency rules and the every-X spacing: true when an
    // interstitial is being shown. `onFinished` then runs once when it
    // closes or fails to show; on false it is dropped and the caller goes on.
    bool ShowInterstitial(std::function<void()> onFinished = nullptr);
    void ShowDelayedInterstitial(float delay);
    // `onReward` runs once, only when the video is watched to the end. No
    // video loaded: the no-connection hook, and nothing is paid.
    void ShowRewarded(std::function<void()> onReward = nullptr);
    void ShowRewardedInterstitial();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMRec();
    void IntializeBannerAds();
    // The debugger screen: settings, units and the log of calls and notifications.
    void ShowMediationDebugger();

    static bool NetworkReachable();

private:
    void ConsentDone();
    void CreateUnits();
    engine::Routine DelayedInterstitial(float delay);
    int initToken_ = 0;
    // The presenter's canvas is a root of its own and may go first.
    engine::ObjectHandle<KSAdPresenter> presenter_;
    static inline KSMediationBehaviour* __instance = nullptr;
};

}  // namespace Ostrakit::MediationService
