#pragma once
// The changed area of a frame, as rectangles in target pixels. Rectangles that
// overlap or touch merge into their bounding box, so the list never overlaps
// itself; past kMaxRects they all merge into one.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::render {

class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;

    // Empty rectangles are ignored.
    void Add(const SDL_Rect& r);
    void Add(const DamageRegion& other);
    // Keeps only what lies inside `bounds`.
    void Clip(const SDL_Rect& bounds);
    void Clear() { rects_.clear(); }

    bool Empty() const { return rects_.empty(); }
    const std::vector<SDL_Rect>& Rects() const { return rects_; }
    // Pixels covered (the rectangles never overlap).
    std::int64_t Area() const;
    bool Intersects(const SDL_Rect& r) const;

private:
    std::vector<SDL_Rect> rects_;
};

}  // namespace engine::render
