#pragma once
// Pictures of the first-time tutorial, drawn by code and cached: the pointing
// hand and the glowing frame that marks the card to move.
#include "engine/art/Surface.h"
#include "engine/render/Texture.h"

namespace Quenbrook::Utilites::TutorialArt {

// Size of the hand on the reference canvas, and where its fingertip sits in it
// (from the picture's centre, y up): the hand is placed so that the fingertip
// touches the point it shows.
inline constexpr float kHandWidth = 150.0f;
inline constexpr float kHandHeight = 188.0f;
inline constexpr float kFingertipX = -29.0f;
inline constexpr float kFingertipY = 88.0f;

// A white-gloved hand pointing up with its index finger, widthPx x (1.25 widthPx).
engine::art::SurfacePtr DrawPointerHand(int widthPx);
// A rounded golden frame with a soft glow, for a card of cardW x cardH units
// with `margin` units around it, drawn at `scale` pixels per unit.
engine::art::SurfacePtr DrawFocusFrame(float cardW, float cardH, float margin, float scale);

// The dim laid over the table during a step: darker toward the edges.
engine::art::SurfacePtr DrawDim(int widthPx, int heightPx);

engine::render::Sprite PointerHand();
engine::render::Sprite Dim();
engine::render::Sprite FocusFrame();

}  // namespace Quenbrook::Utilites::TutorialArt
