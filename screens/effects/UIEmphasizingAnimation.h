#pragma once
// A gentle pulse that draws the eye to an element: endless (isLooping) or
// three pulses of 2 s. ScalingAnimationOn switches it at the end of the frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class UIEmphasizingAnimation : public engine::Component {
public:
    bool scalingAnimation = true;  // a pulse runs (set by the pulse itself)
    bool isLooping = true;
    bool scaleDirectionUp = true;
    // Copied under effectParent (or its own object) when enabled.
    engine::ObjectHandle<engine::GameObject> effectTemplate;
    engine::ObjectHandle<engine::GameObject> effectParent;
    engine::ObjectHandle<engine::GameObject> thisObject;
    engine::Vector3 originalScale{1, 1, 1};
    int tweenID = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScalingAnimationOn(bool isOn);
    void StartPulse();
    void StopPulse();

private:
    engine::Routine SwitchAtEndOfFrame(bool isOn);
    engine::ObjectHandle<engine::GameObject> effectCopy_;
};
