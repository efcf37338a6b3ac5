#pragma once
// Small constructors for screens built by code: a text label, an icon drawn
// by the art layer, and a rounded panel of one colour. All are placed like
// UICanvas::CreateElement; labels and icons let pointers through.
#include <string>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Text& MakeLabel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                const std::string& text, float fontSize, Color color = Color::white(), bool bold = false,
                TextAnchor align = TextAnchor::MiddleCenter);
inline Text& MakeLabel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                       const std::string& text, float fontSize, Color color = Color::white(),
                       bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
    return MakeLabel(name, &parent->transform(), pos, size, text, fontSize, color, bold, align);
}

// The art layer's icon as a sprite `size` canvas units square, drawn at the target's pixel size.
render::Sprite IconSprite(art::IconId id, int size, Color color = Color::white());

Image& MakeIcon(const std::string& name, Transform* parent, Vector2 pos, float size, art::IconId id,
                Color color = Color::white());
inline Image& MakeIcon(const std::string& name, GameObject* parent, Vector2 pos, float size, art::IconId id,
                       Color color = Color::white()) {
    return MakeIcon(name, &parent->transform(), pos, size, id, color);
}

// A rounded rectangle of one colour; with `catchesRays` false taps pass through it.
Image& MakePanel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                 float radius = 0, bool catchesRays = true);
inline Image& MakePanel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
                        float radius = 0, bool catchesRays = true) {
    return MakePanel(name, &parent->transform(), pos, size, color, radius, catchesRays);
}

}  // namespace engine::ui
