#pragma once
// A shine sweep over a UI element: a bright diagonal band that crosses the
// element's rectangle (clipped to it) once per Play. Add it after the
// element's Image so it draws on top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

class ShinyEffect : public Component, public IDrawable {
public:
    ShinyEffect() = default;
    ShinyEffect(const ShinyEffect& o)
        : Component(o), IDrawable(), color(o.color), width(o.width), rotation(o.rotation) {}
    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<ShinyEffect>(*this); }

    Color color{1, 1, 1, 0.45f};
    float width = 0.25f;  // band width as a fraction of the element's width
    float rotation = 25;  // degrees of the band from the vertical

    // One sweep from the left edge to the right over `duration` seconds (scaled time).
    void Play(float duration = 1.0f);
    void Stop();
    bool isPlaying() const { return playing_; }
    // 0: band left of the element, 1: right of it.
    float location() const { return location_; }
    void SetLocation(float v);

    void Update() override;
    void Draw(DrawContext& ctx) override;

private:
    bool playing_ = false;
    float duration_ = 1;
    float location_ = 0;
};

}  // namespace engine::ui
