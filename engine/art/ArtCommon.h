#pragma once
// Helpers shared by the art drawing files (not part of the public API).
#include <string_view>

#include "engine/art/Canvas.h"
#include "engine/art/CardArt.h"

namespace engine::art::detail {

inline constexpr float kPi = 3.14159265358979323846f;

// True for a drawable size; logs what was refused otherwise.
bool CheckSize(std::string_view what, int w, int h);

inline Color Mix(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Lighten(Color c, float t) {
    return Mix(c, Color::white().WithAlpha(c.a), t);
}
inline Color Darken(Color c, float t) {
    return Mix(c, Color::black().WithAlpha(c.a), t);
}
inline Color Hex(unsigned rgb, float a = 1.0f) {
    return Color::FromHex(rgb).WithAlpha(a);
}

// Fills a suit of `size` units tall centred on (cx, cy), turned upside down when `flip`.
void FillSuit(Canvas& c, int suit, float cx, float cy, float size, const Paint& paint, bool flip = false);
// Same with a colour and a subtle top-lit gradient.
void FillSuitShaded(Canvas& c, int suit, float cx, float cy, float size, Color color, bool flip = false);

// Small value noise in [0, 1), stable per pixel and seed.
float Hash01(int x, int y, int seed);

// Smooth value noise in [0, 1): lattice cells of `cell` pixels.
float ValueNoise(float x, float y, float cell, int seed);

// Card-shaped rounded rectangle of a w x h design space (corner as on the faces).
Path CardShape(float x, float y, float w, float h);

}  // namespace engine::art::detail
