#pragma once
// The update check's state: whether the last check found a forced update.
#include "framework/KSAbstract.h"

namespace Ostrakit::UpdateModule {

class KSUpdateBehaviour : public KSAbstract {
public:
    // The first component created; a later one leaves it.
    static KSUpdateBehaviour* Instance() { return _instance; }

    bool isForcedUpdate = false;

    void Awake() override {
        if (!_instance) _instance = this;
    }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline KSUpdateBehaviour* _instance = nullptr;
};

}  // namespace Ostrakit::UpdateModule
