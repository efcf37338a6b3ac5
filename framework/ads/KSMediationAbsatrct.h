#pragma once
// Base of the ad units: the ad unit id in use, the ids set by the scene, the
// load retry counter, and the binding of the service's notifications (made
// once per unit, dropped when the unit goes).
#include <string>

#include "framework/KSAbstract.h"
#include "platform/ads/AdNetwork.h"

namespace Ostrakit::MediationService {

class KSMediationAbsatrct : public KSAbstract {
public:
    std::string _adUnitId;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIOS;
    int _retryAttempt = 0;

    // The start-up operation of the format, run when the component starts.
    virtual void StartUp() = 0;

    void Start() override { StartUp(); }
    void OnDestroy() override;

    // Seconds before the next load after `failures` failures in a row: 2, 4, ... 64.
    static float RetryDelay(int failures);

protected:
    // Binds the notifications of `format` for this unit's id; later calls do nothing.
    void Bind(platform::ads::AdFormat format, platform::ads::AdEvents events);
    bool Bound() const { return token_ != 0; }

private:
    int token_ = 0;
};

}  // namespace Ostrakit::MediationService
