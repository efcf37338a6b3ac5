#pragma once
// Lets the player drag the frame-rate overlay: it fades to 0.6 and lets
// pointer rays through while held, and follows the pointer's movement in
// canvas units (screen movement divided by the canvas scale).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
}  // namespace engine::ui

class FPSDragable : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler {
public:
    void Awake() override;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    // anchored position += screenDelta / scaleFactor.
    void MoveBy(engine::Vector2 screenDelta, float scaleFactor);
    // Screen pixels per canvas unit (1 without a renderer).
    static float CanvasScaleFactor();

private:
    engine::ObjectHandle<engine::ui::RectTransform> rect_;
    engine::ObjectHandle<engine::ui::CanvasGroup> group_;
};
