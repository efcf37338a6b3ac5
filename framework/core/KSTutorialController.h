#pragma once
// A tutorial of steps: one scene object per step, shown one at a time. On its
// first frame every step is hidden; in tutorial mode the first step (or, in
// debug mode, step debugIndex) is shown. onNextInTutorial moves on; past the
// last step the tutorial is marked completed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/KSAbstract.h"
#include "framework/core/IKSTutorialActions.h"

namespace Ostrakit::TutorialModule {

class KSTutorialController : public KSAbstract, public IKSTutorialActions {
public:
    static KSTutorialController* Instance() { return _instance; }

    std::vector<engine::ObjectHandle<engine::GameObject>> tutorialObjects;
    int currentTutorialIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void onTutorialComplete() override;
    void onNextInTutorial() override;

private:
    void SetStep(int index, bool on);
    static inline KSTutorialController* _instance = nullptr;
};

}  // namespace Ostrakit::TutorialModule

// The demo button's handler: the next step of the tutorial.
class TutorialDemo : public engine::Component {
public:
    void buttonClick();
};
