#pragma once
// The review panel's state: whether the player has already rated or written.
// KSPanal: one step of the panel's flow.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/KSAbstract.h"

namespace Ostrakit::ReviewModule {

class KSReviewBehaviour : public KSAbstract {
public:
    static KSReviewBehaviour* Instance() { return _instance; }

    bool isReviewCompleted = false;

    void Awake() override {
        if (!_instance) _instance = this;
    }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline KSReviewBehaviour* _instance = nullptr;
};

class KSPanal : public KSAbstract {
public:
    engine::ObjectHandle<engine::GameObject> popup;
};

}  // namespace Ostrakit::ReviewModule
