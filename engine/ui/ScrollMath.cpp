/*
 * Pure arithmetic for one scroll axis, without state. Offsets returned here are displacements to
 * add to the content's position, not target positions.
 */
#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::scroll {

float Normalized(Span view, Span content) {
    float hidden = content.size - view.size;
    // Avoids dividing by nearly zero when there is nothing to scroll.
    if (hidden <= 0.0001f) return view.min > content.min ? 1.0f : 0.0f;
    // Not clamped: content pulled past an edge reads below 0 or above 1.
    return (view.min - content.min) / hidden;
}

float OffsetForNormalized(Span view, Span content, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    float hidden = std::max(0.0f, content.size - view.size);
    // Example: view 0..100, content 0..300, value 1: hidden is 200, wantedMin is -200, and the
    // content moves by -200 so both tops meet at 100.
    float wantedMin = view.min - value * hidden;
    return wantedMin - content.min;
}

float ClampOffset(Span view, Span content, bool topAligned) {
    if (content.size <= view.size) {
        // Pin the small content to the top (vertical) or left (horizontal) edge.
        float wantedMin = topAligned ? view.min + view.size - content.size : view.min;
        return wantedMin - content.min;
    }
    float contentMax = content.min + content.size, viewMax = view.min + view.size;
    // At most one of these gaps can exist, since the content is larger than the view here.
    if (content.min > view.min) return view.min - content.min;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Grows ever more slowly and stays below viewSize: an overshoot of 100 in a view of 1000 shows
    // about 52.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float Decelerate(float velocity, float decelerationRate, float dt) {
    // The power makes the result independent of the frame rate: two steps of dt / 2 slow down as
    // much as one of dt.
    float v = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    return std::fabs(v) < 1 ? 0 : v;
}

}  // namespace engine::ui::scroll
