#pragma once
// What the ad units' game reactions need from code the framework cannot link
// (the HUD, the popup registry, analytics). The app binds them once; an unset
// hook is skipped.
//
//   AdsGameLinks::InterstitialAdStarted = [] { FirebaseManager::instance->InterstitialAdStartedEvent(); };
//   AdsGameLinks::InterstitialAdDismissed = [] { ...->InterstitialAdDismissedEvent(); };
//   AdsGameLinks::ShowNoConnection = [] { if (auto* p = PopUpManager::instance()) p->ShowNoConnection(); };
//   AdsGameLinks::SetBannerArea = [](bool on) { ... hud->bannerAdsContainer on/off ... };
//   AdsGameLinks::CheckAds = [] { if (auto* hud = HUDController::instance()) hud->CheckAds(); };
#include <functional>

namespace Ostrakit::MediationService {

struct AdsGameLinks {
    // Analytics "Interstitial_Ad_Started" / "Interstitial_Ad_Ended".
    static inline std::function<void()> InterstitialAdStarted;
    static inline std::function<void()> InterstitialAdDismissed;
    // A rewarded video was asked for with none loaded.
    static inline std::function<void()> ShowNoConnection;
    // The HUD's banner area on or off.
    static inline std::function<void(bool)> SetBannerArea;
    // The HUD's banner retry loop after a failed banner load.
    static inline std::function<void()> CheckAds;

    static void Reset() {
        InterstitialAdStarted = nullptr;
        InterstitialAdDismissed = nullptr;
        ShowNoConnection = nullptr;
        SetBannerArea = nullptr;
        CheckAds = nullptr;
    }

    template <class... Args>
    static void Call(const std::function<void(Args...)>& hook, Args... args) {
        if (hook) hook(args...);
    }
};

}  // namespace Ostrakit::MediationService
