#pragma once
// The step tutorial's settings and its completion flag.
#include "framework/KSAbstract.h"

namespace Ostrakit::TutorialModule {

class KSTutorialBehaviour : public KSAbstract {
public:
    // The first component created; a later one leaves it.
    static KSTutorialBehaviour* Instance() { return _instance; }

    bool isTutorialCompleted = false;
    bool isTutuorialMode = false;
    bool isDebugMode = false;
    int debugIndex = 0;  // 1-based step shown first in debug mode

    void Awake() override {
        if (!_instance) _instance = this;
    }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline KSTutorialBehaviour* _instance = nullptr;
};

}  // namespace Ostrakit::TutorialModule
