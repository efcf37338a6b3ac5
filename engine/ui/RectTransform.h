#pragma once
// The rectangle of a UI element on the canvas, kept consistent with the core
// Transform: the transform's local position is the element's pivot relative to
// the parent's pivot, and it stays the one source of truth (tweens move it).
// Anchors, pivot and size delta work the usual way:
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchoredPosition = pivot position relative to the anchor reference point,
//                      the point between the anchors chosen by the pivot
//   offsetMin / Max  = lower-left / upper-right corner relative to the anchors
// An element whose parent has no RectTransform is laid out against the
// 1080 x 1920 reference canvas centred on its parent. Cards simply use local
// positions (SetLocalPosition) such as (0, -90) under the card beneath them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    Component* CloneTo(GameObject& target) const override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Keep the anchored position (the element moves with its new anchors).
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vector2 size);
    // Stretch to fill the parent with the given insets (left/bottom, right/top).
    void StretchToParent(Vector2 insetMin = {}, Vector2 insetMax = {});

    // Local rectangle relative to the pivot: (-pivot * size, size).
    Rect rect() const;
    // The same, given the parent's rectangle (saves the walk up the parents).
    Rect RectIn(const Rect& parentRect) const;
    Vector2 size() const { return rect().size(); }
    // Parent's rectangle in the parent's own space (the reference canvas for a root).
    Rect parentRect() const;

    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // The rectangle's centre on the canvas.
    Vector2 worldCenter() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // Whether a canvas point lies inside the (possibly rotated or scaled) rectangle.
    bool ContainsWorldPoint(Vector2 p) const;

    // Local position (shortcut to the transform's).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);

    static constexpr Vector2 kCanvasSize{1080.0f, 1920.0f};

private:
    Vector2 AnchorReference() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// The RectTransform of an object, added when missing.
RectTransform& RectOf(GameObject& go);

}  // namespace engine::ui
