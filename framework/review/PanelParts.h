#pragma once
// Small constructors shared by the framework's panels (review flow, store
// review, update): a dimmed full-screen backdrop, a card, texts and buttons.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ostrakit::Panels {

inline const engine::Color kInk = engine::Color::FromHex(0x23313f);
inline const engine::Color kMuted = engine::Color::FromHex(0x5d6b78);
inline const engine::Color kCard = engine::Color::FromHex(0xfbf7ee);
inline const engine::Color kHeader = engine::Color::FromHex(0x1f6b3a);
inline const engine::Color kPrimary = engine::Color::FromHex(0x2e9b4f);
inline const engine::Color kWarm = engine::Color::FromHex(0xe9893a);
inline const engine::Color kPlain = engine::Color::FromHex(0xdcd6c8);

// A full-screen dim layer that takes every touch, under `parent`.
engine::GameObject* Backdrop(const std::string& name, engine::Transform* parent);
// A rounded card with a coloured header band carrying `title`.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                         const std::string& title);
engine::ui::Text& Label(engine::GameObject* parent, const char* name, const std::string& text,
                        engine::Vector2 pos, engine::Vector2 size, float fontSize, engine::Color color,
                        bool bold = false);
engine::GameObject* Button(engine::GameObject* parent, const char* name, const std::string& caption,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color fill,
                           engine::Color textColor, std::function<void()> onClick);
// A round close button ("X") at the card's top right corner.
engine::GameObject* CloseButton(engine::GameObject* card, engine::Vector2 cardSize,
                                std::function<void()> onClick);
// A row of five stars centred at `pos`; returns the first star's object.
engine::GameObject* Stars(engine::GameObject* parent, engine::Vector2 pos, float size, int lit);

}  // namespace Ostrakit::Panels
