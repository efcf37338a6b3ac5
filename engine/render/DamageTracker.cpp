/*
 * Compares this frame's items with the stored ones by key, collects the bounds that need
 * redrawing, then stores the new list as the base for the next call.
 */
#include "engine/render/DamageTracker.h"

namespace engine::render {

DamageRegion DamageTracker::Compare(std::vector<Item> items) {
    DamageRegion damage;
    std::unordered_map<const void*, std::size_t> before;
    before.reserve(last_.size());
    for (std::size_t i = 0; i < last_.size(); ++i) before.emplace(last_[i].key, i);
    std::vector<bool> seen(last_.size(), false);
    // An item found after one that stood later in the last frame now draws above it.
    std::size_t latest = 0;
    bool any = false;
    for (const Item& item : items) {
        auto it = before.find(item.key);
        if (it == before.end()) {
            damage.Add(item.footprint.bounds);
            continue;
        }
        const Item& old = last_[it->second];
        seen[it->second] = true;
        // With A B C before and C A B now, C sets latest to 2, so A (0) and B (1) count as
        // reordered while C doesn't. That is enough, since any overlap with C lies inside their
        // bounds.
        bool reordered = any && it->second < latest;
        if (!any || it->second > latest) latest = it->second;
        any = true;
        const SDL_Rect &a = old.footprint.bounds, &b = item.footprint.bounds;
        bool same =
            old.footprint.hash == item.footprint.hash && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        if (same && !reordered) continue;
        damage.Add(a);
        damage.Add(b);
    }
    for (std::size_t i = 0; i < last_.size(); ++i)
        if (!seen[i]) damage.Add(last_[i].footprint.bounds);
    // Replaced last, because the comparison reads the old items by reference.
    last_ = std::move(items);
    return damage;
}

void DamageTracker::Forget() {
    last_.clear();
}

}  // namespace engine::render
