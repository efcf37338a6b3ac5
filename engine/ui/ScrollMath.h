#pragma once
// One axis of a scroll view: where the content lies relative to its viewport,
// the normalized position (0 at the bottom or left edge, 1 at the top or right),
// clamping and the inertia after a drag.
namespace engine::ui::scroll {

// min is the lower (or left) edge in the viewport's space.
struct Span {
    float min = 0;
    float size = 0;
};

// Normalized position of the content over the viewport along one axis. When
// the content is not larger than the view: 1 when the view's edge lies above
// the content's, else 0.
float Normalized(Span view, Span content);
// How far the content must move so Normalized becomes value (clamped to 0..1).
float OffsetForNormalized(Span view, Span content, float value);
// How far the content must move so it covers the view. A content smaller than
// the view is pinned to the view's top edge (topAligned, the vertical axis) or
// left edge (the horizontal axis).
float ClampOffset(Span view, Span content, bool topAligned);
// Elastic pull: the displacement shown for an overshoot of `overStretching`.
float RubberDelta(float overStretching, float viewSize);
// Inertia: the velocity after dt seconds with the given deceleration rate
// (fraction of the speed kept after one second); below 1 unit/s it stops.
float Decelerate(float velocity, float decelerationRate, float dt);

}  // namespace engine::ui::scroll
