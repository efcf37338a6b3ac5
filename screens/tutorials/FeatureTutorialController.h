#pragma once
// The four remote tutorial modes of the feature-unlocked popups: 3 = the
// popup is not shown, 2 = shown without its close and OK buttons (the player
// goes on through the tutorial only), anything else = shown with both.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "screens/PopUpLinks.h"

class FeatureTutorialController : public engine::Component {
public:
    static constexpr const char* kObjectName = "FeatureTutorialController";
    static constexpr int kDefaultMode = 2;

    int dailyBonusTutorialMode = kDefaultMode;
    int wheelSpinTutorialMode = kDefaultMode;
    int dailyChallengeTutorialMode = kDefaultMode;
    int eventTutorialMode = kDefaultMode;

    // The registered controller, else the one under the object "FeatureTutorialController"
    // (then cached); null when the scene has none.
    static FeatureTutorialController* instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the four modes from remote configuration.
    void GetTutorialModes();
    // The mode of a feature as last read.
    int Mode(Quenbrook::Controllers::FeatureTutorialType type) const;
    // The mode of a feature read now (the controller's when the scene has one).
    static int ReadMode(Quenbrook::Controllers::FeatureTutorialType type);

private:
    static inline engine::ObjectHandle<FeatureTutorialController> _instance;
};
