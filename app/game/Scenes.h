#pragma once
// What the home scene and the table scene are made of, added to the scene
// builders of the boot.

#include <vector>

namespace Quenbrook {

// Returns the ids of what it added (for Services::RemoveSceneContent when the session ends).
std::vector<int> AddGameSceneContent();

}  // namespace Quenbrook
