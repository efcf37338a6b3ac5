#pragma once
// The transition from one scene to the next after the boot: the overlay
// fades in, the listed objects scale up one after another, input is blocked,
// and SceneToLoad loads in the background and activates as soon as it has
// loaded (nothing waits for the effects). The loader never lifts the input
// block: it ends with its scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

class SceneLoader : public engine::Component {
public:
    // Calls into the HUD layer, which this layer cannot see; the HUD set-up
    // fills them (the shared input lock, the win popup, the home tutorial).
    static inline std::function<void()> blockAllInputs;
    static inline std::function<void()> closeWinPopup;
    static inline std::function<void()> startHomepageTutorial;

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHomepageFadeSeconds = 2.9f;
    static constexpr float kScaleStagger = 0.2f;

    std::string SceneToLoad;
    engine::ObjectHandle<engine::ui::CanvasGroup> fadeInOutCanvas;
    std::vector<engine::ObjectHandle<engine::GameObject>> fadeOutScaleObjects;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    bool isDone = false;
    bool allowLoading = false;

    void Awake() override;
    void Update() override;

    void LoadGameplay();
    void GoBackToGamePlay();
    void FadeVisualElements(bool fadeOut);
    void AnimateFadeOutObjects();

    // The length of the fade-out and scale-ups in the active scene.
    static float FadeOutSeconds();

private:
    engine::Routine LoadRoutine(float wait);
};
