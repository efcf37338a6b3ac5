#pragma once
// A win animation built from card faces in the player's face set and card
// size; it can fade itself out softly.
#include <vector>

#include "engine/core/Component.h"

namespace engine::render {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
}
namespace Quenbrook::Models {
class CardImage;
}

class WinningAnimationWithInGameCards : public engine::Component {
public:
    bool softDisableIsActivated = false;
    float softDisableDuration = 2.0f;
    std::vector<Quenbrook::Models::CardImage*> cardImages;
    engine::render::Animator* animator = nullptr;
    bool isBeingDisabled = false;
    engine::ui::CanvasGroup* canvasGroup = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    // The group fades to 0 over `duration`, then the object is disabled.
    void SoftDisable(float duration);
};
