/*
 * Runs a scene change in two halves. LoadRoutine starts the fade, waits briefly, then begins the
 * background load with activation held and sets allowLoading; Update sees that flag and lets the
 * scene activate. Both flags are cleared before the wait, so a leftover from an earlier load
 * cannot release the new one.
 */
#include "services/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "rules/state/GameData.h"

void SceneLoader::Awake() {
    if (fadeInOutCanvas) fadeInOutCanvas->SetAlpha(0);
    FadeVisualElements(false);
}

void SceneLoader::Update() {
    if (!allowLoading) return;
    isDone = true;
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

void SceneLoader::LoadGameplay() {
    StartCoroutine(LoadRoutine(0.4f));
}

void SceneLoader::GoBackToGamePlay() {
    // No scene is loaded on this path: the homepage tutorial starts in place of the change.
    if (Quenbrook::Utilites::GameData::Instance().forceHomepageTutorial) {
        if (closeWinPopup) closeWinPopup();
        if (startHomepageTutorial) startHomepageTutorial();
        return;
    }
    StartCoroutine(LoadRoutine(0.6f));
}

float SceneLoader::FadeOutSeconds() {
    return engine::SceneManager::IsActive("Homepage") ? kHomepageFadeSeconds : kFadeSeconds;
}

void SceneLoader::FadeVisualElements(bool fadeOut) {
    float duration = kFadeSeconds;
    if (fadeOut) {
        AnimateFadeOutObjects();
        if (blockAllInputs) blockAllInputs();
        duration = FadeOutSeconds();
    }
    if (fadeInOutCanvas)
        engine::Tweens::Fade(*fadeInOutCanvas, fadeOut ? 1.0f : 0.0f, duration)
            .SetEase(engine::Ease::OutQuad);
}

void SceneLoader::AnimateFadeOutObjects() {
    const float duration = FadeOutSeconds();
    for (size_t i = 0; i < fadeOutScaleObjects.size(); ++i) {
        engine::GameObject* obj = fadeOutScaleObjects[i].get();
        if (!obj) continue;
        engine::Transform& t = obj->transform();
        // The delay follows the list index, so the fourth object starts 0.6 s after the first, and
        // an empty handle leaves its gap in the sequence.
        engine::Tweens::Scale(t, t.localScale() * 1.2f, duration)
            .SetDelay(static_cast<float>(i) * kScaleStagger);
    }
}

engine::Routine SceneLoader::LoadRoutine(float wait) {
    FadeVisualElements(true);
    isDone = false;
    allowLoading = false;
    co_await engine::WaitForSeconds{wait};
    asyncLoad = engine::SceneManager::LoadSceneAsync(SceneToLoad);
    asyncLoad->allowSceneActivation = false;
    allowLoading = true;
}
