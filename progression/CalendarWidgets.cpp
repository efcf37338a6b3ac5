/*
 * Creates UI elements under a given parent, sets their look and returns the new component by
 * reference for further changes. A button is put together from the other two: an image that takes
 * the clicks, with a text on top.
 */
#include "progression/CalendarWidgets.h"

#include "engine/ui/UICanvas.h"

namespace CalendarWidgets {

engine::ui::Image& MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color, float corner, bool raycast) {
    auto* go = engine::ui::UICanvas::CreateElement(name, parent, pos, size);
    auto& image = go->AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(corner);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text& MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& text, float fontSize, engine::Color color,
                           bool bold) {
    auto* go = engine::ui::UICanvas::CreateElement(name, parent, pos, size);
    auto& t = go->AddComponent<engine::ui::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Text does not catch clicks, so a press on a button's caption reaches the image below it.
    t.SetRaycastTarget(false);
    if (bold) t.SetFontStyle(engine::ui::FontStyle::Bold);
    return t;
}

engine::ui::Button& MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color color, const std::string& label,
                               float fontSize, std::function<void()> onClick) {
    // The corner radius follows the height: a button 90 units high gets a radius of 27.
    auto& image = MakeImage(name, parent, pos, size, color, size.y * 0.3f, true);
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    MakeText("Label", &image.transform(), {}, size, label, fontSize, engine::Color::white(), true);
    // An empty callback is skipped, so a button may be built without an action.
    if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
    return button;
}

}  // namespace CalendarWidgets
