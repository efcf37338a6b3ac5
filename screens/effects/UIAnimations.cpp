/*
 * Plays a fade, scale or move between two vectors, as animationType selects. OnEnable and Close
 * both go through Animate, Close with the two ends swapped and the closing delay and ease. Animate
 * stops earlier tweens, puts the start value in place and then builds the new tween.
 */
#include "screens/effects/UIAnimations.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* UIAnimations::Target() {
    if (auto* go = toAnimate.get()) return go;
    return &gameObject();
}

void UIAnimations::OnEnable() {
    Animate(from, to, easeInDelay, easeInType, false);
}

void UIAnimations::Close() {
    // Animators further down move with their own ends, delays and eases. This one is left out of
    // the loop because it is started after it, and would otherwise run twice.
    for (auto* other : gameObject().GetComponentsInChildren<UIAnimations>())
        if (other != this)
            other->Animate(other->to, other->from, other->easeOutDelay, other->easeOutType, true);
    Animate(to, from, easeOutDelay, easeOutType, true);
}

void UIAnimations::Animate(engine::Vector3 start, engine::Vector3 end, float delay, engine::Ease ease,
                           bool closing) {
    engine::GameObject* target = Target();
    _tweenObj = target;
    engine::Tween tween;
    switch (animationType) {
        case UIAnimationType::Fade: {
            // The fade uses the canvas group on this component's own object, even when toAnimate
            // names another one.
            auto* cg = GetComponent<engine::ui::CanvasGroup>();
            if (!cg) {
                spdlog::warn("Apply canvas group when you select Fade as animation type. Object name: {}",
                             target->name());
                return;
            }
            engine::Tweens::Kill(cg);
            // Only x counts for a fade, so the default vectors run from alpha 0 to 1. The start
            // value is set at once and already shows during the delay.
            cg->SetAlpha(start.x);
            tween = engine::Tweens::Fade(*cg, end.x, duration);
            break;
        }
        case UIAnimationType::Scale:
            engine::Tweens::Kill(static_cast<const void*>(target));
            target->transform().SetLocalScale(start);
            tween = engine::Tweens::Scale(target->transform(), end, duration);
            break;
        case UIAnimationType::Move: {
            auto& rect = engine::ui::RectOf(*target);
            engine::Tweens::Kill(static_cast<const void*>(target));
            rect.SetAnchoredPosition({start.x, start.y});
            // The getter and setter run after this method has returned, so they hold a handle and
            // check it in case the rectangle has gone.
            engine::ObjectHandle<engine::ui::RectTransform> r(&rect);
            tween = engine::Tweens::To([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                       [r](engine::Vector2 v) {
                                           if (r) r->SetAnchoredPosition(v);
                                       },
                                       engine::Vector2{end.x, end.y}, duration)
                        .SetTarget(target);
            break;
        }
    }
    tween.SetDelay(delay).SetEase(ease).SetUpdate(ignoreTimeScale);
    // Opening gets no handler, so it cannot end by switching the object off. disableOnClose is
    // read when the tween ends, not when Close is called.
    if (closing) {
        engine::ObjectHandle<UIAnimations> self(this);
        tween.OnComplete([self] {
            if (auto* a = self.get(); a && a->disableOnClose) a->gameObject().SetActive(false);
        });
    }
}
