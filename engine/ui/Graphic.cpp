/*
 * Setters mark the app dirty only when a value really changes, so repeated identical calls cost
 * nothing; the draw colour is worked out fresh from colour, tint and group alpha.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetDirty();
}

void Graphic::SetAlpha(float a) {
    SetColor(color_.WithAlpha(a));
}

void Graphic::SetRaycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    SetDirty();
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    SetDirty();
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    // The rectangle goes first, so a custom hit shape is only asked about points inside it.
    return rectTransform().ContainsWorldPoint(worldPoint) && IsRaycastLocationValid(worldPoint);
}

RectTransform& Graphic::rectTransform() {
    // Looked up once, then cached; copies start with null and find their own.
    if (!rect_) rect_ = &RectOf(gameObject());
    return *rect_;
}
const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
}

void Graphic::Awake() {
    rectTransform();
}
void Graphic::OnEnable() {
    SetDirty();
}
void Graphic::OnDisable() {
    SetDirty();
}
void Graphic::SetDirty() {
    App::MarkDirty();
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color_ * tint_;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace engine::ui
