/*
 * Runs the rise and the fade as two tweens of equal length, started together on enable. Only the
 * end of the fade hides the parent.
 */
#include "screens/ScoreChangeValueAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ScoreChangeValueAnimator::Awake() {
    thisObject = &gameObject();
}

void ScoreChangeValueAnimator::OnEnable() {
    auto* self = thisObject.get();
    if (!self) return;
    auto* text = GetComponent<engine::ui::Text>();
    // A rise cut short by a quick re-enable starts over cleanly.
    engine::Tweens::Kill(&self->transform());
    if (text) engine::Tweens::Kill(text);
    engine::Tweens::LocalMove(self->transform(), {0, kRiseHeight, 0}, kRiseSeconds)
        .SetEase(engine::Ease::Linear);
    // Without a text the label still rises, but no fade runs and so nothing here hides the parent.
    if (!text) return;
    engine::ObjectHandle<engine::ui::Text> label(text);
    engine::ObjectHandle<engine::GameObject> object(self);
    // The callback holds handles and checks each, because the label or its object may be gone when
    // the fade ends.
    engine::Tweens::Fade(*text, 0, kRiseSeconds).SetEase(engine::Ease::InQuad).OnComplete([label, object] {
        if (auto* go = object.get())
            if (auto* parent = go->parent()) parent->SetActive(false);
        if (auto* t = label.get()) t->SetAlpha(1);
    });
}

void ScoreChangeValueAnimator::OnDisable() {
    if (auto* self = thisObject.get()) engine::ui::RectOf(*self).SetAnchoredPosition({0, 0});
}
