/*
 * Moves its object with the pointer and changes its canvas group while it is held. Awake finds the
 * rect and group that the pointer handlers use later.
 */
#include "screens/FPSDragable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

void FPSDragable::Awake() {
    rect_ = &engine::ui::RectOf(gameObject());
    // A group already on the object is reused, so its other settings stay.
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    group_ = group ? group : &gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void FPSDragable::OnPointerDown(engine::ui::PointerEventData&) {
    if (auto* g = group_.get()) {
        g->SetAlpha(0.6f);
        g->SetBlocksRaycasts(false);
    }
}

void FPSDragable::OnDrag(engine::ui::PointerEventData& e) {
    // Pointer events carry canvas units; the screen movement is that times the scale.
    const float scale = CanvasScaleFactor();
    // MoveBy divides by the same scale, so a delta of 10 canvas units moves the overlay by 10.
    MoveBy(e.delta * scale, scale);
}

void FPSDragable::OnPointerUp(engine::ui::PointerEventData&) {
    if (auto* g = group_.get()) {
        g->SetAlpha(1);
        g->SetBlocksRaycasts(true);
    }
}

void FPSDragable::MoveBy(engine::Vector2 screenDelta, float scaleFactor) {
    if (scaleFactor <= 0) return;
    if (auto* r = rect_.get()) r->SetAnchoredPosition(r->anchoredPosition() + screenDelta / scaleFactor);
}

float FPSDragable::CanvasScaleFactor() {
    // Taking the difference of two points cancels the canvas offset: screen x of 540 and 590 gives
    // 50 / 100 = 0.5.
    const engine::Vector2 a = engine::ui::UICanvas::ToScreenPoint({0, 0});
    const engine::Vector2 b = engine::ui::UICanvas::ToScreenPoint({100, 0});
    const float scale = (b.x - a.x) / 100.0f;
    return scale > 0 ? scale : 1.0f;
}
