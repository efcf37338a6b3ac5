/*
 * Compares the screen's height/width ratio with two thresholds once, in Awake, and sets the
 * element's scale from the result. Later changes of screen size are not followed.
 */
#include "screens/effects/AspectRatioConditionalScaler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

engine::Vector2 AspectRatioConditionalScaler::ScreenSize() {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    if (auto* r = engine::render::Renderer::Main(); r && r->ScreenWidth() > 0 && r->ScreenHeight() > 0)
        return {static_cast<float>(r->ScreenWidth()), static_cast<float>(r->ScreenHeight())};
    return engine::ui::RectTransform::kCanvasSize;
}

void AspectRatioConditionalScaler::Awake() {
    const engine::Vector2 screen = ScreenSize();
    // With the default thresholds, 1080x1920 gives 1.78 and is left alone, 1536x2048 gives 1.33
    // and scale 0.8, and a square screen gives 1 and scale 0.65.
    const float r = screen.y / screen.x;
    isAspectRatioNotTallEnough = r < assumedTallEnoughValue;
    isAspectRatioTooSquare = r < assumedTooSquareValue;
    if (!isAspectRatioNotTallEnough) return;
    const float s = isAspectRatioTooSquare ? multiplier - 0.15f : multiplier;
    engine::Vector3 scale = transform().localScale();
    // Replaces x and y rather than multiplying them, so a scale set earlier is lost; z is kept.
    scale.x = s;
    scale.y = s;
    transform().SetLocalScale(scale);
}
