#pragma once
// Press feedback for a button, bound to its click: a zoom, a small jump
// toward the centre line, or a double pulse of emphasis. A call while one
// runs is ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ButtonAnimation : public engine::Component {
public:
    float buttonPressedScale = 1.1f;
    engine::Vector2 originalSize;       // recorded scale (x, y)
    engine::Vector2 originalYPosition;  // recorded local position (x, y)
    bool isAnimationPlaying = false;

    void Awake() override;

    // Scale to 1.1x over 0.25 s (out-quart) and back over 0.25 s.
    void AnimateButtonPressed_Zoom();
    // To (x, y - 0.25 y) over 0.25 s (out-quart) and back over 0.25 s.
    void AnimateButtonPressed_Jump();
    // 1.1x and back twice, 0.5 s each way.
    void AnimateButtonEmphasis();
};
