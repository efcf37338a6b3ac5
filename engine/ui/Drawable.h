#pragma once
// What the UI draw traversal calls. Anything that draws itself inside a canvas
// (images, texts, the particle system, custom drawers) is a Component that also
// implements IDrawable; the traversal calls Draw in sibling order, with the
// alpha of the canvas groups above it and the clip of scroll viewports already
// applied on the renderer.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::render {
class Renderer;
}

namespace engine::ui {

struct DrawContext {
    render::Renderer& renderer;
    float alpha = 1;  // product of the canvas groups above (multiply your colour's alpha)

    // World placement of a local rectangle of `t` (centre, unscaled size,
    // rotation, x/y scale incl. mirror and the turn of x/y angles by cosine).
    struct Placement {
        Vector2 centre;
        Vector2 size;
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
    };
    static Placement Place(const Transform& t, const Rect& localRect) {
        Placement p;
        p.centre = t.localToWorldMatrix().MultiplyPoint(localRect.center());
        p.size = localRect.size();
        p.rotation = t.rotation();
        Vector3 s = t.lossyScale();
        Vector3 e = t.eulerAngles();
        // A card turn is a rotation about y: its width shrinks by the cosine.
        p.scaleX = s.x * std::cos(e.y * Mathf::Deg2Rad);
        p.scaleY = s.y * std::cos(e.x * Mathf::Deg2Rad);
        return p;
    }
};

struct IDrawable {
    virtual ~IDrawable() = default;
    virtual void Draw(DrawContext& ctx) = 0;
};

}  // namespace engine::ui
