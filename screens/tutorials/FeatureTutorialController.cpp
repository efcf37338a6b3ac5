/*
 * Keeps the last read remote tutorial modes of four features and finds the one controller that
 * holds them. Awake registers the controller, instance() falls back on a search by object name,
 * and the static ReadMode refreshes the values before it answers, so callers of ReadMode do not
 * depend on Start having run.
 */
#include "screens/tutorials/FeatureTutorialController.h"

#include "engine/core/GameObject.h"
#include "screens/tutorials/FeatureTutorialLinks.h"

using Quenbrook::Controllers::FeatureTutorialType;

namespace {
const char* RemoteKey(FeatureTutorialType type) {
    switch (type) {
        case FeatureTutorialType::DailyBonus:
            return "daily_bonus_tutorial_mode";
        case FeatureTutorialType::WheelSpin:
            return "wheel_spin_tutorial_mode";
        case FeatureTutorialType::DailyChallenge:
            return "daily_challenge_tutorial_mode";
        case FeatureTutorialType::Event:
            return "event_tutorial_mode";
    }
    // Reached for a value outside the enum; it shares the event key.
    return "event_tutorial_mode";
}
}  // namespace

FeatureTutorialController* FeatureTutorialController::instance() {
    if (auto* c = _instance.get()) return c;
    // Needed before Awake has registered a controller, or after the registered one was destroyed.
    if (auto* go = engine::GameObject::Find(kObjectName))
        _instance = go->GetComponentInChildren<FeatureTutorialController>();
    return _instance.get();
}

void FeatureTutorialController::Awake() {
    _instance = this;
}

void FeatureTutorialController::Start() {
    GetTutorialModes();
}

void FeatureTutorialController::OnDestroy() {
    // A controller that is no longer the registered one must not clear the entry of its successor.
    if (_instance.get() == this) _instance.reset();
}

void FeatureTutorialController::GetTutorialModes() {
    auto& links = Quenbrook::Tutorials::FeatureTutorialLinks::Current();
    dailyBonusTutorialMode = links.RemoteTutorialMode(RemoteKey(FeatureTutorialType::DailyBonus));
    wheelSpinTutorialMode = links.RemoteTutorialMode(RemoteKey(FeatureTutorialType::WheelSpin));
    dailyChallengeTutorialMode = links.RemoteTutorialMode(RemoteKey(FeatureTutorialType::DailyChallenge));
    eventTutorialMode = links.RemoteTutorialMode(RemoteKey(FeatureTutorialType::Event));
}

int FeatureTutorialController::Mode(FeatureTutorialType type) const {
    switch (type) {
        case FeatureTutorialType::DailyBonus:
            return dailyBonusTutorialMode;
        case FeatureTutorialType::WheelSpin:
            return wheelSpinTutorialMode;
        case FeatureTutorialType::DailyChallenge:
            return dailyChallengeTutorialMode;
        case FeatureTutorialType::Event:
            return eventTutorialMode;
    }
    return kDefaultMode;
}

int FeatureTutorialController::ReadMode(FeatureTutorialType type) {
    if (auto* c = instance()) {
        // Refreshes all four modes, not just the requested one, so the public fields stay in step
        // with each other.
        c->GetTutorialModes();
        return c->Mode(type);
    }
    // Without a controller the value comes straight from the links and is not cached.
    return Quenbrook::Tutorials::FeatureTutorialLinks::Current().RemoteTutorialMode(RemoteKey(type));
}
