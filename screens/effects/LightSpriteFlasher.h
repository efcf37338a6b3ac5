#pragma once
// Makes a light flash: an endless fade of its own canvas group to 0 and back,
// cycleDuration per flash, after `delay`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

class LightSpriteFlasher : public engine::Component {
public:
    float delay = 0;
    float cycleDuration = 1.0f;
    int animationID = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ObjectHandle<engine::GameObject> go_;
    engine::ObjectHandle<engine::ui::CanvasGroup> cg_;
};
