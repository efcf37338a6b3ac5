/*
 * Starts the ad service, holds one ad unit per format and settles the consent step that the boot
 * waits on. Awake claims the singleton, creates the units and the presenter and initialises the
 * SDK; Start then subscribes to the initialisation notice and either asks for consent or ends that
 * step at once. The show methods forward to the units, with interstitials and banners first
 * passing the frequency rules. The direct and the delayed interstitial path share one spacing
 * counter, GameData's XNewGamesCount.
 */
#include "framework/KSMediationBehaviour.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Network.h"
#include "engine/render/Renderer.h"
#include "framework/AdsFrequencyController.h"
#include "framework/ads/KSAdPresenter.h"
#include "framework/ads/KSBannerAd.h"
#include "framework/ads/KSInterstitialAd.h"
#include "framework/ads/KSMRecAd.h"
#include "framework/ads/KSRewardedAd.h"
#include "framework/ads/KSRewardedInterstitialAd.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/ConsentIntent.h"
#include "rules/state/GameData.h"

namespace Ostrakit::MediationService {

using platform::ads::AdNetwork;
using platform::ads::AdNetworkSettings;

namespace {

// The id goes into both platform fields, so whichever one is read gives the same unit.
template <class T>
T* AddUnit(engine::GameObject& owner, const char* name, const std::string& id) {
    auto& unit = engine::GameObject::Create(name, &owner)->AddComponent<T>();
    unit._adUnitIdAndroid = id;
    unit._adUnitIdIOS = id;
    return &unit;
}

// Without a frequency controller nothing is allowed.
const AdsFrequencyController* Rules() {
    return AdsFrequencyController::Instance();
}

}  // namespace

void KSMediationBehaviour::Awake() {
    // Only the winning instance creates units and a presenter; in a later one presenter_ stays
    // empty.
    if (__instance && __instance != this) {
        engine::Destroy(&gameObject());
    } else {
        __instance = this;
        engine::DontDestroyOnLoad(&gameObject());
        CreateUnits();
        presenter_ = &KSAdPresenter::Create();
    }
    // A key set on the component wins over the one in the settings. It is handed over before the
    // SDK starts.
    if (_sdkKey.empty()) _sdkKey = AdNetworkSettings::Global().sdkKey;
    AdNetwork::SetSdkKey(_sdkKey);
    AdNetwork::InitializeSdk();
}

// Fills only the empty slots, so a unit assigned by the scene keeps its own ids and position.
void KSMediationBehaviour::CreateUnits() {
    const auto& s = AdNetworkSettings::Global();
    if (!InterstitialAd)
        InterstitialAd = AddUnit<KSInterstitialAdDelegate>(gameObject(), "Interstitial Ad", s.interstitialId);
    if (!RewardedAd) RewardedAd = AddUnit<KSRewardedAdDelegate>(gameObject(), "Rewarded Ad", s.rewardedId);
    if (!RewardedInterstitialAd)
        RewardedInterstitialAd = AddUnit<KSRewardedInterstitialAdDelegate>(
            gameObject(), "Rewarded Interstitial Ad", s.rewardedInterstitialId);
    if (!BannerAd) {
        BannerAd = AddUnit<KSBannerAdDelegate>(gameObject(), "Banner Ad", s.bannerId);
        // The HUD keeps its banner area at the bottom of the screen.
        BannerAd->_bannerPosition = platform::ads::ViewPosition::BottomCenter;
    }
    if (!MRecAd) MRecAd = AddUnit<KSMRecAdDelegate>(gameObject(), "MRec Ad", s.mrecId);
}

void KSMediationBehaviour::OnDestroy() {
    // The subscription captures this, so it has to go before the object does. Token 0 stands for
    // no subscription.
    if (initToken_) AdNetwork::Unsubscribe(initToken_);
    initToken_ = 0;
    // The slot, the chooser and the presenter belong to the winning instance; a later one must
    // leave them alone.
    if (__instance != this) return;
    __instance = nullptr;
    platform::ads::ConsentIntent::SetChooser(nullptr);
    if (auto* presenter = presenter_.get()) engine::Destroy(&presenter->gameObject());
    presenter_ = nullptr;
}

void KSMediationBehaviour::Start() {
    if (__instance != this) return;
    initToken_ = AdNetwork::OnSdkInitialized([this](const platform::ads::SdkConfiguration& config) {
        if (_onMediaionInitializedEvent) _onMediaionInitializedEvent(config);
    });
    // Without consent in use, or with no network, the step ends at once, so the boot is not held
    // up.
    if (_useConsent && engine::Network::IsReachable()) {
        AndroidConsent();
        return;
    }
    ConsentDone();
}

void KSMediationBehaviour::AndroidConsent() {
    // The first-run panel asks the player when asked for, or by default when
    // a real window is open (headless runs answer from the settings).
    const std::string& mode = AdNetworkSettings::Global().consent;
    auto* renderer = engine::render::Renderer::Main();
    const bool window = renderer && renderer->IsReady() && !renderer->IsHeadless();
    // The chooser holds a handle to the presenter, not a pointer: a question put after the
    // presenter is gone is answered "unknown" instead of staying open. In "auto" mode a headless
    // run installs no chooser.
    if (presenter_ && (mode == "ask" || (mode == "auto" && window)))
        platform::ads::ConsentIntent::SetChooser(
            [presenter = presenter_](platform::ads::ConsentIntent::Answer choose) {
                if (auto* p = presenter.get())
                    p->AskConsent(std::move(choose));
                else
                    choose("unknown");
            });
    // The status may arrive after this object is destroyed; the handle is then empty and the
    // answer is dropped.
    auto self = engine::ObjectHandle<KSMediationBehaviour>(this);
    platform::ads::ConsentIntent::getConsentStatus([self](const std::string& status) {
        if (auto* facade = self.get()) facade->OnConsentStatusReceived(status);
    });
}

void KSMediationBehaviour::OnConsentStatusReceived(const std::string&) {
    ConsentDone();
}

void KSMediationBehaviour::ConsentDone() {
    if (_consentDone) return;
    // Set before the event is raised, so a handler already sees the step as finished, and a second
    // call returns above.
    _consentDone = true;
    if (_onConsentDismissedEvent) _onConsentDismissedEvent();
}

// Counts the calls that show nothing until the count reaches the spacing. With a spacing of 2 and
// a count of 0, two calls return false and raise it to 2; the third resets it to 0 and shows.
// While the rules forbid interstitials the count stands still.
bool KSMediationBehaviour::ShowInterstitial(std::function<void()> onFinished) {
    const auto* rules = Rules();
    if (!rules || !rules->IsInterstitialAdsAllowed()) return false;
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (data.XNewGamesCount >= rules->interstitial_every_x_new_games) {
        // Reset before the show, so an attempt that shows nothing still uses up its turn.
        data.XNewGamesCount = 0;
        return InterstitialAd && InterstitialAd->Show(std::move(onFinished));
    }
    data.XNewGamesCount += 1;
    return false;
}

void KSMediationBehaviour::ShowDelayedInterstitial(float delay) {
    StartCoroutine(DelayedInterstitial(delay));
}

engine::Routine KSMediationBehaviour::DelayedInterstitial(float delay) {
    const auto* rules = Rules();
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (rules && rules->IsInterstitialAdsAllowed()) {
        if (data.XNewGamesCount >= rules->interstitial_every_x_new_games) {
            // Reset before the wait, so a call made during the delay counts from 0 again.
            data.XNewGamesCount = 0;
            co_await engine::WaitForSeconds{delay};
            if (InterstitialAd) InterstitialAd->Show();
            co_return;
        }
        data.XNewGamesCount += 1;
    }
    co_await engine::WaitForFrame{};
}

void KSMediationBehaviour::ShowRewarded(std::function<void()> onReward) {
    if (RewardedAd) RewardedAd->Show(std::move(onReward));
}

void KSMediationBehaviour::ShowRewardedInterstitial() {
    if (RewardedInterstitialAd) RewardedInterstitialAd->Show();
}

void KSMediationBehaviour::ShowBanner() {
    const auto* rules = Rules();
    if (BannerAd && rules && rules->IsBannerAdsAllowed()) BannerAd->Show();
}

// Not tied to the frequency rules, so a banner can still be taken down once they stop allowing it.
void KSMediationBehaviour::HideBanner() {
    if (BannerAd) BannerAd->Hide();
}

void KSMediationBehaviour::DestroyBanner() {
    if (BannerAd) BannerAd->Destroy();
}

void KSMediationBehaviour::ShowMRec() {
    if (MRecAd) MRecAd->Show();
}

void KSMediationBehaviour::IntializeBannerAds() {
    const auto* rules = Rules();
    if (BannerAd && rules && rules->IsBannerAdsAllowed()) BannerAd->StartUp();
}

void KSMediationBehaviour::ShowMediationDebugger() {
    if (auto* presenter = presenter_.get()) presenter->ShowDebugger();
}

bool KSMediationBehaviour::NetworkReachable() {
    return engine::Network::IsReachable();
}

}  // namespace Ostrakit::MediationService
