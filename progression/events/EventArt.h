#pragma once
// Drawn pictures the event screens show before (or without) an event's own
// art: a plain stone, the map's backdrop, a glow and a clock. Kept per size.
#include <memory>

#include "engine/render/Texture.h"

namespace EventArt {

engine::render::Sprite FallbackStone();
engine::render::Sprite FallbackPopupBackground();
engine::render::Sprite Glow();
std::shared_ptr<engine::render::Texture> ClockIcon(int sizePx);

}  // namespace EventArt
