/*
 * Refuses sizes that cannot be drawn, fills suit shapes, builds the card outline and makes
 * repeatable noise for painted textures. FillSuitShaded goes through FillSuit, and ValueNoise
 * blends the Hash01 values of four lattice corners. The noise keeps no state, so equal arguments
 * give equal results.
 */
#include "engine/art/ArtCommon.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/art/Shapes.h"

namespace engine::art::detail {

bool CheckSize(std::string_view what, int w, int h) {
    if (w >= 1 && h >= 1 && w <= kMaxArtSize && h <= kMaxArtSize) return true;
    spdlog::warn("art: {} refused, size {} x {}", what, w, h);
    return false;
}

void FillSuit(Canvas& c, int suit, float cx, float cy, float size, const Paint& paint, bool flip) {
    c.Save();
    c.Translate(cx, cy);
    c.Scale(size);
    // Comes after the move and the scale, so the suit turns about its own centre.
    if (flip) c.Rotate(kPi);
    c.Fill(SuitPath(suit), paint);
    c.Restore();
}

void FillSuitShaded(Canvas& c, int suit, float cx, float cy, float size, Color color, bool flip) {
    // The gradient lives in the suit's unit space, so it turns with the pip.
    Paint p = Paint::Linear({0, -0.5f}, {0, 0.5f}, Lighten(color, 0.12f), Darken(color, 0.1f));
    FillSuit(c, suit, cx, cy, size, p, flip);
}

float Hash01(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float ValueNoise(float x, float y, float cell, int seed) {
    float fx = x / cell, fy = y / cell;
    // floor, not a plain cast, keeps cells even left of zero: -0.5 falls in cell -1 with tx 0.5.
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

Path CardShape(float x, float y, float w, float h) {
    Path p;
    p.AddRoundRect(x, y, w, h, std::min(w, h) * 0.072f);
    return p;
}

}  // namespace engine::art::detail
