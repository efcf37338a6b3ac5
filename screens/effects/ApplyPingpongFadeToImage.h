#pragma once
// Fades its image in and out `repeat` legs (in, out, in, out by default) each
// time its object is enabled, then switches the object off.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class ApplyPingpongFadeToImage : public engine::Component {
public:
    int repeat = 4;
    float duration = 1.0f;

    void Awake() override;
    void OnEnable() override;

private:
    engine::ObjectHandle<engine::ui::Image> image_;
};
