#pragma once
// The table scene's two win effects, built by code: the bouncing cards out of
// the foundation slots (index 0, played over the table) and the fan of four
// kings in the player's face set (index 1, played over the faded table). Both
// start inactive; the win sequence switches one of them on and off.
#include <vector>

#include "engine/core/GameObject.h"

namespace Quenbrook::Table {

std::vector<engine::GameObject*> BuildWinEffects(engine::Transform* parent);

}  // namespace Quenbrook::Table
