#pragma once
// A scroll view: a content rectangle moved inside a viewport (clipped with a
// RectMask2D on the viewport) by dragging, with inertia after the release and
// an elastic or clamped edge. verticalNormalizedPosition is 0 with the content's
// bottom at the view's bottom and 1 with its top at the view's top.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);
    Component* CloneTo(GameObject& target) const override;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    // The clipping rectangle; this object's own when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view, content;
    };
    Bounds GetBounds() const;
    // Offset (in viewport space) that would bring the content back inside,
    // after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Moves the content by a viewport-space delta.
    void MoveContent(Vector2 viewDelta);
    Vector2 ContentPosition() const;  // content pivot in viewport space
    void SetNormalized(int axis, float value);

    ObjectHandle<RectTransform> content_, viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine::ui
