/*
 * Fades a canvas group in an endless yoyo; each enable makes a fresh group, and each disable kills
 * the tween and removes the group.
 */
#include "screens/effects/LightSpriteFlasher.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void LightSpriteFlasher::Awake() {
    go_ = &gameObject();
    cg_ = GetComponent<engine::ui::CanvasGroup>();
}

void LightSpriteFlasher::OnEnable() {
    if (auto* old = cg_.get()) engine::DestroyImmediate(old);
    auto& cg = gameObject().AddComponent<engine::ui::CanvasGroup>();
    cg_ = &cg;
    // A flash is two legs, out and back, so the default 1 s cycle takes 0.5 s each way.
    animationID = engine::Tweens::Fade(cg, 0, cycleDuration / 2)
                      .SetDelay(delay)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .id();
}

void LightSpriteFlasher::OnDisable() {
    engine::Tweens::KillTween(animationID);
    if (auto* cg = cg_.get()) engine::Destroy(cg);
    cg_.reset();
    animationID = 0;
}
