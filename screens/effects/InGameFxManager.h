#pragma once
// The scene's two ready-made effects: the level-up burst and the "not yet"
// effect pinned onto what the player pressed (the locked prize wheel). Both
// switch themselves off when their particles end.
//
//   InGameFxManager::BuildForScene(canvasRoot);        // once per scene
//   InGameFxManager::Instance()->PlayDisabledFx(wheelIcon);
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Constraints.h"

class InGameFxManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "InGameFxManager";

    // The last instance created (null when none lives).
    static InGameFxManager* Instance();
    // Both effect objects, drawn and hidden, under `canvasRoot` (a canvas root).
    static InGameFxManager& BuildForScene(engine::GameObject* canvasRoot);

    engine::ObjectHandle<engine::GameObject> levelIncrementFx;
    engine::ObjectHandle<engine::GameObject> disabledFx;
    engine::ObjectHandle<engine::ui::ParentConstraint> disabledFxParentConstraint;

    void Awake() override;
    void OnDestroy() override;

    void PlayLevelIncrementFx();
    // Moves the effect onto `go` (when it can follow) and switches it on.
    void PlayDisabledFx(engine::GameObject* go);

private:
    static inline engine::ObjectHandle<InGameFxManager> _instance;
};
