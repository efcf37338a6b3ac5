#pragma once
// An endless breathing of an element: scale to scaleMultiplier x and a rise
// of yOffset, 1 s each way, from the end of the frame it is enabled in.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class UIScaleAnimation : public engine::Component {
public:
    float scaleMultiplier = 1.5f;
    float yOffset = 10;
    engine::ObjectHandle<engine::GameObject> effectTemplate;
    engine::ObjectHandle<engine::GameObject> effectParent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScaleAnimation();
    // Stops the breathing and eases back to the recorded scale and place over 1 s.
    void EndScaleAnimation();

private:
    engine::Routine StartAtEndOfFrame();
    void StartTweens();

    engine::ObjectHandle<engine::GameObject> _thisObject;
    engine::Vector3 _originalPosition;
    engine::Vector3 _originalScale{1, 1, 1};
    engine::ObjectHandle<engine::GameObject> effectCopy_;
};
