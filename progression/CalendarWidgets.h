#pragma once
// Small constructors for the drawn calendar popup and trophy room: plain or
// rounded images, texts and labelled buttons on the reference canvas.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CalendarWidgets {

engine::ui::Image& MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color, float corner = 0,
                             bool raycast = false);
engine::ui::Text& MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& text, float fontSize,
                           engine::Color color = engine::Color::white(), bool bold = false);
// A rounded button with a centred label (the label is the child "Label").
engine::ui::Button& MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color color, const std::string& label,
                               float fontSize, std::function<void()> onClick);

}  // namespace CalendarWidgets
