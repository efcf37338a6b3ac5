/*
 * Stores how a picture is shown and turns that into one renderer call per draw. Setters mark the
 * graphic dirty, and Draw reads the state back, choosing between filled, plain rectangle, sliced
 * and simple sprite in that order.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

Component* Image::CloneTo(GameObject& target) const {
    return &target.AddComponent<Image>(*this);
}

void Image::SetSprite(render::Sprite s) {
    sprite_ = std::move(s);
    SetDirty();
}
void Image::ClearSprite() {
    SetSprite({});
}
void Image::SetType(ImageType t) {
    type_ = t;
    SetDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetDirty();
}
void Image::SetFillAmount(float v) {
    // Clamping comes before the comparison, so setting 1.5 on a full image changes nothing and
    // marks nothing dirty.
    v = Mathf::Clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetDirty();
}
void Image::SetCornerRadius(float r) {
    cornerRadius_ = r;
    SetDirty();
}

void Image::SetNativeSize() {
    if (!sprite_.IsValid()) return;
    rectTransform().SetSize({sprite_.Width(), sprite_.Height()});
}

void Image::Draw(DrawContext& ctx) {
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    auto p = DrawContext::Place(transform(), rectTransform().rect());
    // Shrinks the drawn size only, not the rectangle. A 200x100 sprite (aspect 2) in 300x100 is
    // drawn 200x100, in 100x100 it is drawn 100x50. The zero checks guard both divisions.
    if (preserveAspect_ && sprite_.IsValid() && sprite_.Height() > 0 && p.size.y != 0) {
        float aspect = sprite_.Width() / sprite_.Height();
        if (p.size.x / p.size.y > aspect)
            p.size.x = p.size.y * aspect;
        else
            p.size.y = p.size.x / aspect;
    }
    auto& r = ctx.renderer;
    Vector2 scaled{std::fabs(p.size.x * p.scaleX), std::fabs(p.size.y * p.scaleY)};
    if (type_ == ImageType::Filled) {
        render::FillSpec fill;
        // The cast needs both FillMethod enums to keep the same order.
        fill.method = static_cast<render::FillMethod>(fillMethod_);
        fill.amount = fillAmount_;
        fill.origin = fillOrigin_;
        fill.clockwise = fillClockwise_;
        r.DrawFilled(sprite_, p.centre, scaled, fill, c);
        return;
    }
    if (!sprite_.IsValid()) {
        if (cornerRadius_ > 0) {
            // The smaller scale applies to the radius: radius 10 at scale 2 by 3 becomes 20.
            float s = std::min(std::fabs(p.scaleX), std::fabs(p.scaleY));
            r.FillRoundedRect(p.centre, scaled, cornerRadius_ * s, c);
        } else {
            r.FillRect(p.centre, scaled, c, p.rotation);
        }
        return;
    }
    if (type_ == ImageType::Sliced && sprite_.border.Any()) {
        float s = std::min(std::fabs(p.scaleX), std::fabs(p.scaleY));
        r.DrawSliced(sprite_, p.centre, scaled, c, s);
        return;
    }
    // Takes the unscaled size and signed scales, since the absolute values in scaled have lost any
    // mirroring.
    r.DrawSprite(sprite_, p.centre, p.size, p.rotation, p.scaleX, p.scaleY, c);
}

}  // namespace engine::ui
