#include "engine/ui/ShinyEffect.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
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
    ctx.renderer.PushClip(world.center(), world.size());
    ctx.renderer.FillRect({x, world.center().y}, {band, h}, c, -rotation);
    ctx.renderer.PopClip();
}

}  // namespace engine::ui
