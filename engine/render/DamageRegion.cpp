/*
 * Accumulates changed rectangles and keeps them apart. Each added rectangle first swallows the
 * stored ones it touches, then joins the list, which collapses into a single box when it grows too
 * long. Clipping can drop entries but never makes two meet, so the sums and queries can treat the
 * list as disjoint.
 */
#include "engine/render/DamageRegion.h"

namespace engine::render {
namespace {

bool IsEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Overlapping or sharing an edge: merging such neighbours costs no extra pixels.
bool Touches(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

}  // namespace

void DamageRegion::Add(const SDL_Rect& r) {
    if (IsEmpty(r)) return;
    SDL_Rect grown = r;
    // A merge can reach further rectangles: repeat until none touches.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (!Touches(rects_[i], grown)) continue;
            grown = Union(grown, rects_[i]);
            // Erasing shifts the later entries and the larger box may now touch ones already
            // passed over, so the scan restarts from index 0.
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects_.push_back(grown);
    // A ninth separate rectangle triggers the collapse, and the resulting box may cover pixels
    // that nobody added.
    if (rects_.size() > kMaxRects) {
        SDL_Rect all = rects_.front();
        for (const SDL_Rect& x : rects_) all = Union(all, x);
        rects_.assign(1, all);
    }
}

void DamageRegion::Add(const DamageRegion& other) {
    for (const SDL_Rect& r : other.rects_) Add(r);
}

void DamageRegion::Clip(const SDL_Rect& bounds) {
    std::vector<SDL_Rect> kept;
    for (const SDL_Rect& r : rects_) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&r, &bounds, &inside)) kept.push_back(inside);
    }
    rects_ = std::move(kept);
}

std::int64_t DamageRegion::Area() const {
    std::int64_t area = 0;
    // Widened before multiplying, so a large rectangle can't overflow int.
    for (const SDL_Rect& r : rects_) area += static_cast<std::int64_t>(r.w) * r.h;
    return area;
}

bool DamageRegion::Intersects(const SDL_Rect& r) const {
    for (const SDL_Rect& x : rects_)
        if (SDL_HasIntersection(&x, &r)) return true;
    return false;
}

}  // namespace engine::render
