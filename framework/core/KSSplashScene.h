#pragma once
// Drives a splash scene: progress, then login, then game data, then waits
// for a scene load and _extraTimeToHideSplash seconds before the scene
// module loads GamePlay.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Ostrakit::SceneManager {

class KSSplashScene : public engine::Component {
public:
    float _extraTimeToHideSplash = 0;
    bool _progressLoaded = false;
    bool _loginDone = false;
    bool _sceneLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnFirstSceneLoaded() { _sceneLoaded = true; }
    void LoadGameData() {}
    void ActivateAudio() {}
    void DeactivateAudio() {}

private:
    engine::Routine Splash();
    engine::Routine LoadProgress();
    engine::Routine Login();
    int hook_ = 0;
};

}  // namespace Ostrakit::SceneManager
