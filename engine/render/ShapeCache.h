#pragma once
// Round shapes made once and copied: anti-aliased white discs, one per radius
// in target pixels, kept in a bounded cache (the least recently used is
// dropped first). A rounded rect is drawn from the four quarters of a disc
// and plain rects between them; a circle is the whole disc. The renderer
// tints them as it draws.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine::render {

class ShapeCache {
public:
    // Larger discs are not cached (the caller draws them another way).
    static constexpr int kMaxRadius = 512;

    explicit ShapeCache(std::size_t limit = 48) : limit_(limit) {}

    // The disc of diameter 2 * radiusPx; null for a radius below 1 or above kMaxRadius.
    std::shared_ptr<Texture> Disc(int radiusPx);

    std::size_t Size() const { return discs_.size(); }
    std::size_t Limit() const { return limit_; }
    // At least 1; shrinking drops the least recently used discs.
    void SetLimit(std::size_t limit);
    void Clear();

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::list<int>::iterator lru;
    };
    void Trim();

    std::size_t limit_;
    std::list<int> lru_;  // most recent first
    std::unordered_map<int, Entry> discs_;
};

}  // namespace engine::render
