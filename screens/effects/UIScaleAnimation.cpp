/*
 * Plays two endless tweens on an element, scale and height, started by OnEnable or ScaleAnimation
 * through a coroutine. Awake records the rest scale and position, and both the swing and the
 * easing back aim at values computed from them, so repeated starts do not drift.
 */
#include "screens/effects/UIScaleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void UIScaleAnimation::Awake() {
    _thisObject = &gameObject();
    _originalScale = transform().localScale();
    _originalPosition = transform().localPosition();
}

void UIScaleAnimation::OnEnable() {
    if (auto* tpl = effectTemplate.get()) {
        engine::GameObject* parent = effectParent ? effectParent.get() : &gameObject();
        effectCopy_ = engine::Instantiate(*tpl, &parent->transform());
        effectCopy_->SetActive(true);
    }
    StartCoroutine(StartAtEndOfFrame());
}

void UIScaleAnimation::OnDisable() {
    if (auto* copy = effectCopy_.get()) engine::Destroy(copy);
    effectCopy_.reset();
}

void UIScaleAnimation::ScaleAnimation() {
    StartCoroutine(StartAtEndOfFrame());
}

engine::Routine UIScaleAnimation::StartAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    StartTweens();
}

void UIScaleAnimation::StartTweens() {
    auto& t = transform();
    engine::Tweens::Scale(t, _originalScale * scaleMultiplier, 1)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // With a yOffset of 10, an element resting at y 40 swings between 40 and 50.
    engine::Tweens::LocalMove(t, {_originalPosition.x, _originalPosition.y + yOffset, _originalPosition.z}, 1)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIScaleAnimation::EndScaleAnimation() {
    auto& t = transform();
    // Loops of -1 do not end by themselves; left alive they would fight the easing back over the
    // same scale and position.
    engine::Tweens::Kill(&t);
    engine::Tweens::Scale(t, _originalScale, 1).SetEase(engine::Ease::InOutSine);
    engine::Tweens::LocalMove(t, _originalPosition, 1).SetEase(engine::Ease::InOutSine);
}
