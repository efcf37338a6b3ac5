#pragma once
// A sprite or a plain (optionally rounded) colour rectangle. Filled images
// show part of themselves (bars and timers: horizontal, vertical, radial);
// sliced images keep their 9-slice borders. A negative x scale mirrors.
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;
    Component* CloneTo(GameObject& target) const override;

    const render::Sprite& sprite() const { return sprite_; }
    bool hasSprite() const { return sprite_.IsValid(); }
    void SetSprite(render::Sprite s);
    void ClearSprite();

    ImageType type() const { return type_; }
    void SetType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);  // clamped to 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    // Corner radius of a sprite-less image, canvas units.
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r);
    // Size of the rectangle := the sprite's pixel size (one pixel per canvas unit).
    void SetNativeSize();

    void Draw(DrawContext& ctx) override;

private:
    render::Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0;
};

}  // namespace engine::ui
