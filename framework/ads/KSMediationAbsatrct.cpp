/*
 * Gives the ad units their retry delay and ties one notification subscription to each unit's life.
 */
#include "framework/ads/KSMediationAbsatrct.h"

#include <algorithm>

namespace Ostrakit::MediationService {

// Doubles per failure up to a cap: 1 gives 2 s, 3 gives 8 s, 6 or 10 gives 64 s.
float KSMediationAbsatrct::RetryDelay(int failures) {
    return static_cast<float>(1 << std::clamp(failures, 0, 6));
}

void KSMediationAbsatrct::Bind(platform::ads::AdFormat format, platform::ads::AdEvents events) {
    if (token_) return;
    token_ = platform::ads::AdNetwork::Subscribe(format, std::move(events));
}

void KSMediationAbsatrct::OnDestroy() {
    if (token_) platform::ads::AdNetwork::Unsubscribe(token_);
    token_ = 0;
}

}  // namespace Ostrakit::MediationService
