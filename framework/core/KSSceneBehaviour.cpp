/*
 * Loads scenes, tracks the current and previous one, and raises delayed game-over events. The
 * surviving instance hooks into the engine's scene loads, and that hook keeps _currentScene up to
 * date for LoadScene to remember. Delays and background loads run as coroutines on this component,
 * whose object outlives scene changes, so they can carry on after the calling scene is gone.
 */
#include "framework/core/KSSceneBehaviour.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/core/KSHelper.h"

namespace Ostrakit::SceneManager {

void KSSceneBehaviour::Awake() {
    if (__instance && __instance != this) {
        // A duplicate leaves before it registers a hook, so only the kept instance hears scene
        // loads.
        engine::Destroy(&gameObject());
        return;
    }
    __instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // The hook holds a handle and tests it, so a call that comes after this component is destroyed
    // does nothing.
    engine::ObjectHandle<KSSceneBehaviour> self(this);
    hook_ = engine::SceneManager::OnSceneLoaded([self](engine::Scene& scene) {
        if (self) self->OnSceneLoaded(scene, LoadSceneMode::Single);
    });
}

void KSSceneBehaviour::OnDestroy() {
    // A duplicate being destroyed must not clear the kept instance or remove a hook it never
    // registered.
    if (__instance != this) return;
    __instance = nullptr;
    engine::SceneManager::RemoveHook(hook_);
}

void KSSceneBehaviour::OnSceneLoaded(engine::Scene& scene, LoadSceneMode mode) {
    // Updated before the event is raised, so listeners already read the new scene.
    _currentScene = ParseSceneEnum(scene.name).value_or(SceneEnum::None);
    if (_onSceneLoaded) _onSceneLoaded(scene, mode);
}

void KSSceneBehaviour::LoadScene(SceneEnum scene) {
    _prevScene = _currentScene;
    if (scene == SceneEnum::None) {
        KSHelper::LogWarnong("LoadScene: no scene to load");
        return;
    }
    engine::SceneManager::LoadScene(std::string(ToString(scene)));
}

// The memory is one step deep and used up by the call: after LoadScene goes from A to B, this
// loads A and clears the memory, so a second call loads nothing. LoadSceneAsync does not record a
// previous scene.
void KSSceneBehaviour::LoadPrevScene() {
    if (_prevScene != SceneEnum::None) engine::SceneManager::LoadScene(std::string(ToString(_prevScene)));
    _prevScene = SceneEnum::None;
}

void KSSceneBehaviour::Win(float timeToTriggerCallback, engine::Component* callingComp, Callback callback) {
    if (timeToTriggerCallback > 0)
        StartCoroutine(GameOverCo(timeToTriggerCallback, Outcome::Won,
                                  engine::ObjectHandle<engine::Component>(callingComp), std::move(callback)));
}

void KSSceneBehaviour::Lose(float timeToTriggerCallback, engine::Component* callingComp, Callback callback) {
    if (timeToTriggerCallback > 0)
        StartCoroutine(GameOverCo(timeToTriggerCallback, Outcome::Lost,
                                  engine::ObjectHandle<engine::Component>(callingComp), std::move(callback)));
}

void KSSceneBehaviour::Even(float timeToTriggerCallback, engine::Component* callingComp, Callback callback) {
    if (timeToTriggerCallback > 0)
        StartCoroutine(GameOverCo(timeToTriggerCallback, Outcome::None,
                                  engine::ObjectHandle<engine::Component>(callingComp), std::move(callback)));
}

// Shared by Win, Lose and Even. The event is looked up after the wait, so a handler set during the
// delay still runs, and it runs before the callback. Parameters are taken by value because the
// coroutine outlives the call that started it.
engine::Routine KSSceneBehaviour::GameOverCo(float timeToTriggerCallback, Outcome outcome,
                                             engine::ObjectHandle<engine::Component> callingComp,
                                             Callback callback) {
    co_await engine::WaitForSeconds{timeToTriggerCallback};
    switch (outcome) {
        case Outcome::Won:
            if (_onWon) _onWon();
            break;
        case Outcome::Lost:
            if (_onLost) _onLost();
            break;
        case Outcome::None:
            if (_onEven) _onEven();
            break;
    }
    if (callback) callback(callingComp.get());
}

void KSSceneBehaviour::LoadSceneAsync(SceneEnum scene, LoadingBackgroungPanel panelBackground,
                                      LoadingSplash splash, LoadingHint hint, LoadingText loadingText,
                                      bool showLoadingBar, bool showLoadingScroll, float timeToLoad,
                                      bool showLoadingPercent, engine::Component* callingComp,
                                      Callback callback) {
    // Shown before the coroutine starts, so the panel is already up during its first waiting
    // frame.
    if (_loadingPanel)
        _loadingPanel->Show(panelBackground, splash, hint, loadingText, showLoadingBar, showLoadingScroll,
                            showLoadingPercent);
    StartCoroutine(LoadSceneAsyncCo(scene, timeToLoad, engine::ObjectHandle<engine::Component>(callingComp),
                                    std::move(callback)));
}

engine::Routine KSSceneBehaviour::LoadSceneAsyncCo(SceneEnum scene, float extratimeToLoad,
                                                   engine::ObjectHandle<engine::Component> callingComp,
                                                   Callback callback) {
    co_await engine::WaitForFrame{};
    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync(std::string(ToString(scene)));
    // Activation is held back until progress reaches 0.9, and the loop then goes on until the
    // operation is done. The bar follows the raw progress, so it reads 90% at that point and is
    // set to 100% only after the loop.
    op->allowSceneActivation = false;
    while (!op->isDone) {
        // The panel handle is tested at each use, since the panel may be destroyed while the load
        // runs.
        if (_loadingPanel) _loadingPanel->UpdateLoadingBar(op->progress);
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await engine::WaitForFrame{};
    }
    // A failure is only logged. The bar still fills, the panel hides and the callback runs, so the
    // callback is no proof that the scene was loaded.
    if (op->failed) KSHelper::LogError("Scene " + std::string(ToString(scene)) + " could not be loaded");
    if (_loadingPanel) _loadingPanel->UpdateLoadingBar(1);
    // Keeps the full bar on screen for the extra time before the panel is hidden.
    co_await engine::WaitForSeconds{extratimeToLoad};
    if (_loadingPanel) _loadingPanel->Hide();
    if (callback) callback(callingComp.get());
}

}  // namespace Ostrakit::SceneManager
