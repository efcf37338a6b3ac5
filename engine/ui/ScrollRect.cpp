/*
 * Moves a content rectangle under a viewport, from drags, from code and from its own momentum.
 * Limits and positions are worked out in viewport space, and MoveContent converts the resulting
 * delta to the content's parent space. While dragging, OnDrag places the content and LateUpdate
 * measures its speed; after the release LateUpdate spends that speed on gliding, springing back or
 * clamping. Both use CalculateOffset to learn how far the content lies outside.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollMath.h"

namespace engine::ui {

// Copies the settings only. Content, viewport, listeners and drag state start at their defaults,
// so a clone must be given its own content before it scrolls.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      IInitializePotentialDragHandler(),
      IBeginDragHandler(),
      IDragHandler(),
      IEndDragHandler(),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

Component* ScrollRect::CloneTo(GameObject& target) const {
    return &target.AddComponent<ScrollRect>(*this);
}

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return &RectOf(gameObject());
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    b.view = view->rect();
    RectTransform* c = content_.get();
    if (!c) {
        // Equal bounds make the scroll functions return 0, so callers need no special case for
        // absent content.
        b.content = b.view;
        return b;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Affine2D toView = view->transform().worldToLocalMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, because a rotation between content and viewport can make any of
    // them the extreme one.
    for (auto& w : corners) {
        Vector2 p = toView.MultiplyPoint(w.xy());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    b.content = Rect::MinMax(x0, y0, x1, y1);
    return b;
}

// Applies delta to the bounds only, so callers can test a move before making it. A disabled axis
// reports 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    Bounds b = GetBounds();
    Vector2 offset;
    if (horizontal)
        offset.x =
            scroll::ClampOffset({b.view.x, b.view.width}, {b.content.x + delta.x, b.content.width}, false);
    if (vertical)
        offset.y =
            scroll::ClampOffset({b.view.y, b.view.height}, {b.content.y + delta.y, b.content.height}, true);
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = content_.get();
    if (!c) return {};
    return viewport()->transform().InverseTransformPoint(c->transform().position()).xy();
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* c = content_.get();
    if (!c || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // Transformed as a vector, so rotation and scale apply but the viewport's position does not
    // shift the delta.
    Vector2 world = viewport()->transform().localToWorldMatrix().MultiplyVector(viewDelta);
    Transform* parent = c->transform().parent();
    Vector2 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
    Vector3 lp = c->localPosition();
    c->SetLocalPosition({lp.x + local.x, lp.y + local.y, lp.z});
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
// Each axis moves and notifies separately, so listeners are called twice, the first time with the
// old y.
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds b = GetBounds();
    return scroll::Normalized({b.view.x, b.view.width}, {b.content.x, b.content.width});
}
float ScrollRect::verticalNormalizedPosition() const {
    Bounds b = GetBounds();
    return scroll::Normalized({b.view.y, b.view.height}, {b.content.y, b.content.height});
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}

void ScrollRect::SetNormalized(int axis, float value) {
    Bounds b = GetBounds();
    Vector2 d;
    if (axis == 0)
        d.x = scroll::OffsetForNormalized({b.view.x, b.view.width}, {b.content.x, b.content.width}, value);
    else
        d.y = scroll::OffsetForNormalized({b.view.y, b.view.height}, {b.content.y, b.content.height}, value);
    MoveContent(d);
    // Otherwise leftover momentum would carry the content away from the requested position.
    velocity_ = {};
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press alone stops a glide, before any drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled()) return;
    dragging_ = true;
    // Both start points are kept in viewport space, so OnDrag can subtract them directly.
    pointerStart_ = viewport()->transform().InverseTransformPoint(e.position).xy();
    contentStart_ = ContentPosition();
    prevPosition_ = contentStart_;
    hasPrev_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    Vector2 pointer = viewport()->transform().InverseTransformPoint(e.position).xy();
    // Measured from the start of the drag, not from the last event, so the damping past an edge
    // does not build up and the content returns along the same path.
    Vector2 wanted = contentStart_ + (pointer - pointerStart_);
    Vector2 delta = wanted - ContentPosition();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vector2 offset = CalculateOffset(delta);
    // This puts the content exactly on the edge; the elastic case below then gives back part of
    // the overshoot.
    delta += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less.
        Bounds b = GetBounds();
        // Example: 100 too far right in a view 1000 wide gives offset -100 and a rubber delta of
        // about -52, so the content rests 52 past the edge.
        if (offset.x != 0) delta.x -= scroll::RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) delta.y -= scroll::RubberDelta(offset.y, b.view.height);
    }
    Vector2 before = ContentPosition();
    MoveContent(delta);
    if (!(ContentPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is left alone, since LateUpdate needs it for the glide.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    // Unscaled time keeps the view moving when the game's time scale is 0.
    float dt = Time::unscaledDeltaTime;
    // The speed measurement below divides by dt.
    if (dt <= 0) return;
    Vector2 position = ContentPosition();
    if (!dragging_) {
        Vector2 offset = CalculateOffset({});
        if (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) {
            Vector2 move;
            float* vel[2] = {&velocity_.x, &velocity_.y};
            float off[2] = {offset.x, offset.y};
            float pos[2] = {position.x, position.y};
            float out[2] = {0, 0};
            for (int axis = 0; axis < 2; ++axis) {
                if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                    *vel[axis] = 0;
                    continue;
                }
                // The spring comes before inertia: a glide may cross the edge, and from the next
                // frame SmoothDamp takes over its velocity and pulls the content back over roughly
                // the elasticity time.
                if (movementType == MovementType::Elastic && off[axis] != 0) {
                    float v = *vel[axis];
                    float next = Mathf::SmoothDamp(pos[axis], pos[axis] + off[axis], v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                    *vel[axis] = v;
                    out[axis] = next - pos[axis];
                } else if (inertia) {
                    *vel[axis] = scroll::Decelerate(*vel[axis], decelerationRate, dt);
                    out[axis] = *vel[axis] * dt;
                } else {
                    *vel[axis] = 0;
                }
            }
            move = {out[0], out[1]};
            if (movementType == MovementType::Clamped) {
                // Tested with the move included, so the content stops at the edge within this
                // frame. It also snaps back content that was already outside, even at zero
                // velocity.
                Vector2 clamp = CalculateOffset(move);
                move += clamp;
                if (clamp.x != 0) velocity_.x = 0;
                if (clamp.y != 0) velocity_.y = 0;
            }
            if (move.x != 0 || move.y != 0) {
                MoveContent(move);
                onValueChanged.Invoke(normalizedPosition());
            }
        }
    } else if (inertia && hasPrev_) {
        Vector2 v = (position - prevPosition_) / dt;
        // Blends in the newest speed by dt * 10, about 17% at 60 frames per second and all of it
        // from 0.1 s up. A pointer held still feeds in zeros, so the speed fades before the
        // release.
        velocity_ = Vector2::LerpUnclamped(velocity_, v, std::min(1.0f, dt * 10));
    }
    // Read again after a possible move, so the next measurement covers only what happens from here
    // on.
    prevPosition_ = ContentPosition();
    hasPrev_ = true;
}

}  // namespace engine::ui
