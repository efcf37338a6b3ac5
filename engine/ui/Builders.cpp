/*
 * Builds a label, icon or panel in one call. Each maker creates an element through
 * UICanvas::CreateElement, adds its graphic component, sets it up and returns a reference to that
 * component. MakeIcon gets its picture from IconSprite, which hands the texture layer drawing
 * functions instead of finished pixels.
 */
#include "engine/ui/Builders.h"

#include "engine/ui/UICanvas.h"

namespace engine::ui {

Text& MakeLabel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                const std::string& text, float fontSize, Color color, bool bold, TextAnchor align) {
    auto& t = UICanvas::CreateElement(name, parent, pos, size)->AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(align);
    t.SetRaycastTarget(false);
    if (bold) t.SetFontStyle(FontStyle::Bold);
    return t;
}

render::Sprite IconSprite(art::IconId id, int size, Color color) {
    // An id outside the enum's range, or a size of zero or less, gives an empty sprite and never
    // reaches DrawIcon.
    if (static_cast<int>(id) < 0 || id >= art::IconId::Count || size <= 0) return {};
    auto pixels = [size](float scale) {
        const int px = render::Texture::ScaledPixels(static_cast<float>(size), scale);
        return SDL_Point{px, px};
    };
    // Both lambdas capture by value because the texture may call them after this function has
    // returned.
    auto draw = [id, pixels, color](float scale) { return art::DrawIcon(id, pixels(scale).x, color); };
    return render::Sprite(render::Texture::ScaledOnDemand(draw, pixels, std::string(art::IconName(id))));
}

Image& MakeIcon(const std::string& name, Transform* parent, Vector2 pos, float size, art::IconId id,
                Color color) {
    auto& img = UICanvas::CreateElement(name, parent, pos, {size, size})->AddComponent<Image>();
    // The cast drops the fraction: 24.8 asks for a 24-unit sprite inside a 24.8-unit element, and
    // a size below 1 gives an empty sprite.
    img.SetSprite(IconSprite(id, static_cast<int>(size), color));
    img.SetRaycastTarget(false);
    return img;
}

Image& MakePanel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                 float radius, bool catchesRays) {
    auto& img = UICanvas::CreateElement(name, parent, pos, size)->AddComponent<Image>();
    img.SetColor(color);
    img.SetCornerRadius(radius);
    if (!catchesRays) img.SetRaycastTarget(false);
    return img;
}

}  // namespace engine::ui
