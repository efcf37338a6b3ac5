#pragma once
// Base of the drawn widgets (Image, Text): a colour with alpha, a tint that
// selectables drive, and whether the element catches pointer rays. A raycast
// target catches pointers even at alpha 0 (input blockers are invisible
// images); a disabled graphic neither draws nor catches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component, public IDrawable, public IAlphaTarget {
public:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o),
          IDrawable(),
          IAlphaTarget(),
          color_(o.color_),
          tint_(o.tint_),
          raycastTarget_(o.raycastTarget_) {}

    Color color() const { return color_; }
    void SetColor(Color c);
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float a) override;
    // Multiplies the colour when drawn (the selectable's state colour).
    Color tint() const { return tint_; }
    void SetTint(Color c);

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);
    // Whether a canvas point hits this graphic (the rectangle by default).
    virtual bool Raycast(Vector2 worldPoint) const;
    // Further test after the rectangle was hit (custom hit shapes); true by default.
    virtual bool IsRaycastLocationValid(Vector2 /*worldPoint*/) const { return true; }

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Something that changes the picture changed.
    void SetDirty();

protected:
    // Colour to draw with: colour x tint, alpha x the groups' alpha.
    Color DrawColor(const DrawContext& ctx) const;

    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
