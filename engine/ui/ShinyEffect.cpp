#include "engine/ui/ShinyEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ShinyEffect::Play(float duration) {
    duration_ = std::max(0.0001f, duration);
    location_ = 0;
    playing_ = true;
    App::MarkDirty();
}

void ShinyEffect::Stop() {
    playing_ = false;
    location_ = 0;
    App::MarkDirty();
}

void ShinyEffect::SetLocation(float v) {
    location_ = Mathf::Clamp01(v);
    App::MarkDirty();
}

void ShinyEffect::Update() {
    if (!playing_) return;
    location_ += Time::deltaTime / duration_;
    if (location_ >= 1) {
        location_ = 0;
        playing_ = false;
    }
    App::MarkDirty();
}

void ShinyEffect::Draw(DrawContext& ctx) {
    if (location_ <= 0 || location_ >= 1) return;
    Rect world = RectOf(gameObject()).worldRect();
    if (world.width <= 0 || world.height <= 0) return;
    float band = world.width * width;
    float x = Mathf::LerpUnclamped(world.xMin() - band, world.xMax() + band, location_);
    float h = std::sqrt(world.width * world.width + world.height * world.height) * 1.2f;
    Color c = color;
    c.a *= ctx.alpha;
    // How far the tilted band reaches sideways from x within halfHeight of the centre line.
    const float tilt = rotation * Mathf::Deg2Rad;
    const float cosTilt = std::fabs(std::cos(tilt));
    auto reach = [&](float halfHeight) {
        return band / (2 * cosTilt) + halfHeight * std::fabs(std::tan(tilt)) + 1;
    };
    auto sweep = [&](float x0, float x1, float halfHeight) {
        // A strip the band does not reach draws nothing: skip it.
        if (cosTilt > 0.05f && (x1 < x - reach(halfHeight) || x0 > x + reach(halfHeight))) return;
        ctx.renderer.PushClip({(x0 + x1) / 2, world.center().y}, {x1 - x0, 2 * halfHeight});
        ctx.renderer.FillRect({x, world.center().y}, {band, h}, c, -rotation);
        ctx.renderer.PopClip();
    };
    // The band stays within the element's rounded shape: full height between
    // the corners, narrow strips following the corner arcs at both ends.
    const auto* image = GetComponent<Image>();
    const float local = RectOf(gameObject()).rect().height;
    float r = image && local > 0 ? image->cornerRadius() * world.height / local : 0;
    r = std::min({r, world.width / 2, world.height / 2});
    const float halfStraight = world.height / 2 - r;
    if (r <= 0.5f) {
        sweep(world.xMin(), world.xMax(), world.height / 2);
        return;
    }
    sweep(world.xMin() + r, world.xMax() - r, world.height / 2);
    constexpr int kStrips = 32;
    const float step = r / kStrips;
    for (int i = 0; i < kStrips; ++i) {
        // Each strip takes the arc's height at its outer edge, so nothing shows past the arc.
        const float outer = r - step * static_cast<float>(i);
        const float half = halfStraight + std::sqrt(std::max(0.0f, r * r - outer * outer));
        const float left = world.xMin() + step * static_cast<float>(i);
        const float right = world.xMax() - step * static_cast<float>(i + 1);
        sweep(left, left + step, half);
        sweep(right, right + step, half);
    }
}

}  // namespace engine::ui
