/*
 * Refreshes the card faces at every enable and fades the object out once softDisableIsActivated is
 * raised. Update turns that flag into a SoftDisable call, the end of the fade deactivates the
 * object, and OnDisable restores the state for the next showing.
 */
#include "table/WinningAnimationWithInGameCards.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "table/CardImage.h"

void WinningAnimationWithInGameCards::Awake() {
    if (!animator) animator = GetComponent<engine::render::Animator>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    softDisableIsActivated = false;
}

void WinningAnimationWithInGameCards::OnEnable() {
    transform().SetAsLastSibling();
    for (auto* face : cardImages)
        if (face) face->UpdateCardFace();
}

void WinningAnimationWithInGameCards::Update() {
    if (softDisableIsActivated && !isBeingDisabled && gameObject().activeInHierarchy())
        SoftDisable(softDisableDuration);
}

void WinningAnimationWithInGameCards::SoftDisable(float duration) {
    isBeingDisabled = true;
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    // The object stays active until the fade ends; isBeingDisabled keeps Update from starting
    // another fade in the meantime.
    engine::Tweens::Fade(*canvasGroup, 0.0f, duration).OnComplete([this] { gameObject().SetActive(false); });
}

void WinningAnimationWithInGameCards::OnDisable() {
    if (animator) animator->Rebind();
    softDisableIsActivated = false;
    isBeingDisabled = false;
    if (canvasGroup) {
        // A disable can come in mid-fade, so the tween is stopped before the alpha goes back to 1.
        engine::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(1.0f);
    }
}
