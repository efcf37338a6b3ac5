#pragma once
// The scene module: scene loads by SceneEnum with a previous-scene memory,
// a background load behind the loading panel, and delayed game-over events.
// The first component created is kept across scene loads and hears every
// scene load; a later one destroys its own object.
//
// A loaded scene whose name is no SceneEnum name (most of the game's own)
// sets _currentScene to None; _onSceneLoaded is raised for it all the same.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/KSAbstract.h"
#include "framework/core/KSLoadingPanel.h"
#include "framework/core/SceneEnums.h"

namespace Ostrakit::SceneManager {

class KSSceneBehaviour : public KSAbstract {
public:
    using Callback = std::function<void(engine::Component*)>;

    static KSSceneBehaviour* Instance() { return __instance; }

    engine::ObjectHandle<KSLoadingPanel> _loadingPanel;
    std::function<void(engine::Scene&, LoadSceneMode)> _onSceneLoaded;
    std::function<void()> _onWon;
    std::function<void()> _onLost;
    std::function<void()> _onEven;
    SceneEnum _currentScene = SceneEnum::None;
    SceneEnum _prevScene = SceneEnum::None;

    void Awake() override;
    void OnDestroy() override;

    virtual void OnSceneLoaded(engine::Scene& scene, LoadSceneMode mode);

    void LoadScene(SceneEnum scene);
    void LoadPrevScene();

    // Each does nothing at all unless timeToTriggerCallback > 0; then, after
    // that many seconds, raises its event and runs callback(callingComp). A
    // calling component destroyed meanwhile reaches the callback as nullptr.
    void Win(float timeToTriggerCallback, engine::Component* callingComp, Callback callback);
    void Lose(float timeToTriggerCallback, engine::Component* callingComp, Callback callback);
    void Even(float timeToTriggerCallback, engine::Component* callingComp, Callback callback);

    void UpdateGameData() {}

    void LoadSceneAsync(SceneEnum scene, LoadingBackgroungPanel panelBackground, LoadingSplash splash,
                        LoadingHint hint, LoadingText loadingText, bool showLoadingBar,
                        bool showLoadingScroll, float timeToLoad, bool showLoadingPercent,
                        engine::Component* callingComp, Callback callback);

private:
    enum class Outcome { Won, Lost, None };
    engine::Routine GameOverCo(float timeToTriggerCallback, Outcome outcome,
                               engine::ObjectHandle<engine::Component> callingComp, Callback callback);
    engine::Routine LoadSceneAsyncCo(SceneEnum scene, float extratimeToLoad,
                                     engine::ObjectHandle<engine::Component> callingComp, Callback callback);

    static inline KSSceneBehaviour* __instance = nullptr;
    int hook_ = 0;
};

}  // namespace Ostrakit::SceneManager
