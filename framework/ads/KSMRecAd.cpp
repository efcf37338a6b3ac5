/*
 * Binds the rectangle ad's notifications and creates its view, which Show and Hide then switch by
 * unit id. Events for this id go to virtual handlers that are empty here, so they change nothing
 * unless a subclass overrides them.
 */
#include "framework/ads/KSMRecAd.h"

#include <spdlog/spdlog.h>

namespace Ostrakit::MediationService {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;

void KSMRecAd::Initialize() {
    _adUnitId = _adUnitIdAndroid;
    // Checked before binding, so a unit without an id neither subscribes nor creates a view, and a
    // later call can still do both.
    if (_adUnitId.empty()) {
        spdlog::error(kNoIdError);
        return;
    }
    if (!Bound()) {
        platform::ads::AdEvents e;
        e.loaded = [this](const std::string& id, const AdInfo& info) {
            if (id == _adUnitId) OnMRecAdLoadedEvent(id, info);
        };
        e.loadFailed = [this](const std::string& id, const AdError& error) {
            if (id == _adUnitId) OnMRecAdFailedEvent(id, error);
        };
        e.clicked = [this](const std::string& id, const AdInfo& info) {
            if (id == _adUnitId) OnMRecAdClickedEvent(id, info);
        };
        e.revenuePaid = [this](const std::string& id, const AdInfo& info) {
            if (id == _adUnitId) OnMRecAdRevenuePaidEvent(id, info);
        };
        Bind(AdFormat::MRec, std::move(e));
    }
    // Outside the guard, so each Initialize with an id requests the view, while the handlers are
    // bound once.
    AdNetwork::CreateView(AdFormat::MRec, _adUnitId, _mrecPosition);
}

void KSMRecAd::Show() {
    // Show and Hide do not check the id, so Initialize must have filled it in first.
    AdNetwork::ShowView(AdFormat::MRec, _adUnitId);
}

void KSMRecAd::Hide() {
    AdNetwork::HideView(AdFormat::MRec, _adUnitId);
}

void KSMRecAd::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {}
void KSMRecAd::OnMRecAdFailedEvent(const std::string&, const AdError&) {}
void KSMRecAd::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {}
void KSMRecAd::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

}  // namespace Ostrakit::MediationService
