#pragma once
// Shrinks its element on screens that are not tall enough: with r = screen
// height / width, r >= assumedTallEnoughValue leaves it alone, r below it
// scales it to `multiplier`, r below assumedTooSquareValue to multiplier - 0.15.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AspectRatioConditionalScaler : public engine::Component {
public:
    float assumedTallEnoughValue = 1.48f;
    float assumedTooSquareValue = 1.2f;
    float multiplier = 0.8f;
    bool isAspectRatioNotTallEnough = false;
    bool isAspectRatioTooSquare = false;

    // Screen size in pixels to judge by; zero: the main renderer's, else the reference canvas.
    static inline engine::Vector2 screenSizeOverride{0, 0};
    static engine::Vector2 ScreenSize();

    void Awake() override;
};
