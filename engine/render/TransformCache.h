#pragma once
// Turned and resized copies of pictures for the software renderer. SDL's software
// renderer resamples a scaled or rotated copy through temporary surfaces on every
// draw; here such a copy is resampled once (bilinear, or nearest for pixel art) into a
// texture of exactly the size it is shown at, which each draw then copies pixel for
// pixel. Angles are rounded to steps that move a corner by at most about a pixel; while a
// turned picture grows or shrinks, a copy a pixel smaller at the same angle stands in.
// The copies are kept in a cache bounded by bytes, the least recently used dropped
// first (those not reused yet hold at most a quarter of it); a copy belongs to one texture version, so
// changed or re-made pixels (a new window scale) never show an old copy.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/render/Texture.h"

namespace engine::render {

class TransformCache {
public:
    explicit TransformCache(std::size_t byteLimit = 8u << 20) : limit_(byteLimit) {}
    ~TransformCache() { Clear(); }
    TransformCache(const TransformCache&) = delete;
    TransformCache& operator=(const TransformCache&) = delete;

    // Draws `source` of `texture` (uploaded as `tex`) into `dst` like SDL_RenderCopyExF: mirrored
    // by `flip`, then turned by `degrees` clockwise about `pivot` (relative to dst's top-left,
    // null for its middle). The caller has set tex's colour, alpha and blend mode; the copy takes
    // them over. False, drawing nothing, when the texture has no pixels to read or the copy
    // would not fit the cache.
    bool Draw(SDL_Renderer* renderer, Texture& texture, SDL_Texture* tex, const SDL_Rect& source,
              const SDL_FRect& dst, float degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip);

    // Draws a finished copy unscaled at `to` instead of SDL_RenderCopy (false: not drawn).
    using Copier = std::function<bool(SDL_Texture* copy, const SDL_Rect& to)>;
    void SetCopier(Copier copier) { copier_ = std::move(copier); }

    std::size_t Size() const { return entries_.size(); }
    // Copies resampled so far (each draw that found none to reuse).
    std::size_t Made() const { return made_; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Limit() const { return limit_; }
    // Shrinking drops the least recently used copies.
    void SetLimit(std::size_t byteLimit);
    // Frees every copy (before their renderer goes).
    void Clear();

private:
    struct Key {
        std::uint64_t version;
        SDL_Rect source;
        int w, h;
        int angleStep;
        int flip;
        int phase;  // odd width (1) and height (2) of a turned copy
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        bool reused = false;
        std::list<Key>::iterator lru;  // in fresh_ until reused, then in lru_
    };
    const Entry* Find(SDL_Renderer* renderer, const Texture& texture, const Key& key, float degrees);
    // The copy made for `key`, marked as reused; null when there is none.
    Entry* Reuse(const Key& key);
    void Trim(std::size_t limit);

    std::size_t limit_;
    Copier copier_;
    std::size_t bytes_ = 0;
    std::size_t made_ = 0;
    // Most recent first. Copies not drawn twice yet (a fast turn makes a new one each frame)
    // keep at most a quarter of the bytes once the cache is full, so they cannot push out
    // the copies that are reused.
    std::list<Key> fresh_;
    std::size_t freshBytes_ = 0;
    std::list<Key> lru_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine::render
