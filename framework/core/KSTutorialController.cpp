/*
 * Steps through a list of scene objects, hiding the current one before showing the next, and
 * records completion in the shared tutorial settings.
 */
#include "framework/core/KSTutorialController.h"

#include "framework/core/KSHelper.h"
#include "framework/core/KSTutorialBehaviour.h"

namespace Ostrakit::TutorialModule {

void KSTutorialController::Awake() {
    if (!_instance) _instance = this;
}

void KSTutorialController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void KSTutorialController::SetStep(int index, bool on) {
    // Out-of-range indexes are ignored, so callers need not check: a debugIndex of 0 gives index
    // -1 and shows no step.
    if (index < 0 || index >= static_cast<int>(tutorialObjects.size())) return;
    if (auto& step = tutorialObjects[static_cast<size_t>(index)]) step->SetActive(on);
}

void KSTutorialController::Start() {
    for (auto& step : tutorialObjects)
        if (step) step->SetActive(false);
    auto* settings = KSTutorialBehaviour::Instance();
    if (!settings || !settings->isTutuorialMode) return;
    // debugIndex counts from 1 and the list from 0, so 3 shows tutorialObjects[2].
    currentTutorialIndex = settings->isDebugMode ? settings->debugIndex - 1 : 0;
    SetStep(currentTutorialIndex, true);
}

void KSTutorialController::onNextInTutorial() {
    SetStep(currentTutorialIndex, false);
    currentTutorialIndex += 1;
    // With three steps, the third call moves the index from 2 to 3 and completes the tutorial with
    // every step hidden.
    if (currentTutorialIndex >= static_cast<int>(tutorialObjects.size())) {
        onTutorialComplete();
        return;
    }
    SetStep(currentTutorialIndex, true);
}

void KSTutorialController::onTutorialComplete() {
    auto* settings = KSTutorialBehaviour::Instance();
    // Without a settings component nothing is recorded, and the log line says False.
    if (settings) settings->isTutorialCompleted = true;
    KSHelper::LogInfo(std::string("Tutorial marked completed:") +
                      (settings && settings->isTutorialCompleted ? "True" : "False"));
}

}  // namespace Ostrakit::TutorialModule

void TutorialDemo::buttonClick() {
    // A click does nothing when no controller is present.
    if (auto* tutorial = Ostrakit::TutorialModule::KSTutorialController::Instance())
        tutorial->onNextInTutorial();
}
