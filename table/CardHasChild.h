#pragma once
// Marker: a dragged run whose card, or anything above it in the drawn
// hierarchy, carries this is not dropped (the game controller refuses it).
#include "engine/core/Component.h"

namespace Quenbrook::Models {

class CardHasChild : public engine::Component {};

// Whether `object` or one of its parents carries the marker.
bool HasCardHasChildMarker(const engine::GameObject& object);

}  // namespace Quenbrook::Models
