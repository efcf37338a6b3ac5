/*
 * Draws white discs in memory on first request and then serves them as shared textures. A map from
 * radius to entry answers lookups, while a list of radii keeps the order of use; each entry holds
 * its own list position, so the two must change together.
 */
#include "engine/render/ShapeCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::render {

namespace {

// White, alpha = the part of each pixel inside the circle (one-pixel soft edge).
std::shared_ptr<Texture> MakeDisc(int radius) {
    const int d = 2 * radius;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(d) * d * 4, 255);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Distance runs from the pixel's centre: with r = 10, a centre 9.5 away is fully
            // covered, one 10 away gets 0.5 (alpha 128) and one 10.5 away gets 0.
            float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * d + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(cover * 255));
        }
    }
    return Texture::FromPixels(d, d, px.data(), fmt::format("disc/{}", radius));
}

}  // namespace

std::shared_ptr<Texture> ShapeCache::Disc(int radiusPx) {
    if (radiusPx < 1 || radiusPx > kMaxRadius) return nullptr;
    auto it = discs_.find(radiusPx);
    if (it != discs_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture;
    }
    auto texture = MakeDisc(radiusPx);
    if (!texture) return nullptr;
    lru_.push_front(radiusPx);
    discs_.emplace(radiusPx, Entry{texture, lru_.begin()});
    // The local pointer keeps the texture valid even if Trim drops its entry.
    Trim();
    return texture;
}

void ShapeCache::SetLimit(std::size_t limit) {
    limit_ = std::max<std::size_t>(1, limit);
    Trim();
}

void ShapeCache::Clear() {
    discs_.clear();
    lru_.clear();
}

void ShapeCache::Trim() {
    while (discs_.size() > limit_ && !lru_.empty()) {
        discs_.erase(lru_.back());
        lru_.pop_back();
    }
}

}  // namespace engine::render
