#pragma once
// Puts the UI effects on the home and table screens once a scene is built:
//
//   SceneEffects::AttachForScene("Homepage");   // after the HUD and popups
//
// It makes the scene's InGameFxManager, and on the first frame (when every
// builder has run) finds the pieces by name and attaches: a press zoom on the
// home screen's big buttons, a pulse on the event button (the live-event
// controller switches it with ScalingAnimationOn), a shine on the play, spin
// and claim buttons (the wheel tutorial turns the spin button's off).
// Pieces a scene lacks are skipped.
#include <string>

#include "engine/core/Component.h"

class SceneEffects : public engine::Component {
public:
    static constexpr const char* kObjectName = "SceneEffects";
    static constexpr const char* kFxCanvasName = "InGameFx Canvas";
    static constexpr int kFxSortingOrder = 950;

    static SceneEffects& AttachForScene(const std::string& sceneName);

    std::string sceneName;
    void Start() override;

    // How many pieces got an effect (diagnostics and tests).
    int attached() const { return attached_; }

private:
    int attached_ = 0;
};
