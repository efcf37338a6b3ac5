#pragma once
// What the home scene and the table scene are made of, added to the scene
// builders of the boot.

namespace Quenbrook {

void AddGameSceneContent();

}  // namespace Quenbrook
