/*
 * Runs the banner strip of one ad unit. Start-up copies the Android id, binds the network's
 * notifications and creates a coloured view; Show, Hide and Destroy then act on that view and
 * switch the game's banner area through AdsGameLinks. Each notification passes an id check and
 * ends in a virtual handler, so the delegate's overrides decide what a load or a failure does to
 * the game. Initialize has to come first, because it fills in the id the other calls pass on.
 */
#include "framework/ads/KSBannerAd.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Network.h"
#include "framework/ads/AdsGameLinks.h"

namespace Ostrakit::MediationService {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;

namespace {

// Packs the colour as 0xRRGGBBAA, clamping each channel to 0..1 before scaling: opaque black gives
// 0x000000FF, and a channel of 0.5 gives 128. The cast to unsigned comes before the shift, so a
// full red shifted by 24 does not overflow a signed int.
std::uint32_t Rgba(engine::Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

}  // namespace

void KSBannerAd::Initialize() {
    _adUnitId = _adUnitIdAndroid;
    // A repeated Initialize skips this block and goes on to create the view again.
    if (!Bound()) {
        platform::ads::AdEvents e;
        e.loaded = [this](const std::string& id, const AdInfo& info) {
            // The subscription covers the whole format, so the id test drops events of other
            // banner units. It reads the member when the event arrives, not a copy made at
            // binding.
            if (id == _adUnitId) OnBannerAdLoadedEvent(id, info);
        };
        e.loadFailed = [this](const std::string& id, const AdError& error) {
            if (id == _adUnitId) OnBannerAdFailedEvent(id, error);
        };
        e.clicked = [this](const std::string& id, const AdInfo& info) {
            if (id == _adUnitId) OnBannerAdClickedEvent(id, info);
        };
        e.revenuePaid = [this](const std::string& id, const AdInfo& info) {
            if (id == _adUnitId) OnBannerAdRevenuePaidEvent(id, info);
        };
        Bind(AdFormat::Banner, std::move(e));
    }
    // Without an id the handlers stay bound but no view is made; a later call with an id set
    // creates it.
    if (_adUnitId.empty()) {
        spdlog::warn("KS: Mediation: Banner Ad Unit ID is no defined!!");
        return;
    }
    AdNetwork::CreateView(AdFormat::Banner, _adUnitId, _bannerPosition);
    AdNetwork::SetViewBackground(AdFormat::Banner, _adUnitId, Rgba(_backgroundColor));
}

void KSBannerAd::Show() {
    AdNetwork::ShowView(AdFormat::Banner, _adUnitId);
    const auto reach = engine::Network::GetReachability();
    // Without a network the view is still asked to show, but the banner area keeps its state; the
    // delegate can switch it on when a banner loads.
    if (reach == engine::Reachability::Carrier || reach == engine::Reachability::LocalNetwork)
        AdsGameLinks::Call(AdsGameLinks::SetBannerArea, true);
}

void KSBannerAd::Hide() {
    AdNetwork::HideView(AdFormat::Banner, _adUnitId);
    AdsGameLinks::Call(AdsGameLinks::SetBannerArea, false);
}

void KSBannerAd::Destroy() {
    AdNetwork::DestroyView(AdFormat::Banner, _adUnitId);
    AdsGameLinks::Call(AdsGameLinks::SetBannerArea, false);
}

void KSBannerAd::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {}
void KSBannerAd::OnBannerAdFailedEvent(const std::string&, const AdError&) {}
void KSBannerAd::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {}
void KSBannerAd::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

void KSBannerAdDelegate::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    AdsGameLinks::Call(AdsGameLinks::SetBannerArea, true);
}

void KSBannerAdDelegate::OnBannerAdFailedEvent(const std::string&, const AdError&) {
    // Destroy also switches the banner area off, and it runs before CheckAds so that a retry
    // starts without the failed view.
    Destroy();
    AdsGameLinks::Call(AdsGameLinks::CheckAds);
}

}  // namespace Ostrakit::MediationService
