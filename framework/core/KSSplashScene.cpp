/*
 * Runs the splash stages one after another in a single coroutine that polls a flag per stage. The
 * progress and login stages each just wait a frame and raise their flag; the scene flag comes from
 * the engine's scene-loaded hook.
 */
#include "framework/core/KSSplashScene.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "framework/core/KSHelper.h"
#include "framework/core/KSSceneBehaviour.h"

namespace Ostrakit::SceneManager {

void KSSplashScene::Awake() {
    engine::ObjectHandle<KSSplashScene> self(this);
    // Any scene load raises the flag, and it is never lowered, so a load that comes before Splash
    // starts waiting for it still counts.
    hook_ = engine::SceneManager::OnSceneLoaded([self](engine::Scene&) {
        if (self) self->OnFirstSceneLoaded();
    });
}

void KSSplashScene::OnDestroy() {
    engine::SceneManager::RemoveHook(hook_);
}

void KSSplashScene::Start() {
    StartCoroutine(Splash());
}

engine::Routine KSSplashScene::LoadProgress() {
    co_await engine::WaitForFrame{};
    _progressLoaded = true;
}

engine::Routine KSSplashScene::Login() {
    co_await engine::WaitForFrame{};
    _loginDone = true;
}

// Each stage starts only once the flag of the one before is set. Without a scene load the routine
// stays in the last loop and GamePlay is not requested.
engine::Routine KSSplashScene::Splash() {
    StartCoroutine(LoadProgress());
    while (!_progressLoaded) co_await engine::WaitForFrame{};
    StartCoroutine(Login());
    while (!_loginDone) co_await engine::WaitForFrame{};
    LoadGameData();
    while (!_sceneLoaded) co_await engine::WaitForFrame{};
    co_await engine::WaitForSeconds{_extraTimeToHideSplash};
    if (auto* scenes = KSSceneBehaviour::Instance())
        scenes->LoadScene(SceneEnum::GamePlay);
    else
        KSHelper::LogError("Splash: no scene module to load GamePlay");
}

}  // namespace Ostrakit::SceneManager
