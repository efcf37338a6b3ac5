#pragma once
// The trophy-acquired popup's celebration, each time the popup is enabled:
// the trophy pulses three times, then shrinks away towards the trophy room
// while the popup fades, the title drops in with a bounce; at the end the
// event-ended message opens and the popup resets and hides itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
}  // namespace engine::ui

class MapEventTreasureAquiredAnimator : public engine::Component {
public:
    engine::ObjectHandle<engine::ui::RectTransform> title, trophyGraphics;
    engine::ObjectHandle<engine::ui::CanvasGroup> overallAlpha;

    static constexpr float scalingLoopDuration = 1;
    static constexpr int scalingLoopRepeatCount = 3;
    static constexpr float scalingLoopScaleMultiplier = 1.1f;
    static constexpr float moveOutDuration = 1;
    static constexpr float titleAnimationDuration = 1;
    static constexpr float trophyTargetPositionX = -310;
    static constexpr float trophyTargetPositionY = -700;
    static constexpr float titleSourcePositionY = 1120;

    engine::Vector2 trophyOriginalScale{1, 1};
    engine::Vector2 trophyOriginalPosition, titleOriginalPosition;

    // Takes the resting positions and scale (done once the objects exist).
    void Remember();
    void OnEnable() override;
    // Running until the popup has hidden itself.
    bool Playing() const { return playing_; }

private:
    void Finish();
    bool playing_ = false;
    bool remembered_ = false;
};
