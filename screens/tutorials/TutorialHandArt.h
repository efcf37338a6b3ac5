#pragma once
// The pointing hand of the tutorials, drawn by code: a fist with the index
// finger stretched out, its tip at the middle of the picture's lower edge
// (pointing down) or of its right edge (pointing right).
#include "engine/render/Texture.h"

namespace Quenbrook::Tutorials {

engine::render::Sprite TutorialHandSprite(int px, bool pointingRight);

}  // namespace Quenbrook::Tutorials
