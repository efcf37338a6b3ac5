#pragma once
// Finds what changed between two frames from the footprints of their drawn
// items (Renderer::BeginRecording): an item that appeared, vanished, changed
// its fingerprint or bounds, or moved in the draw order damages its old and
// new bounds. Keys identify an item across frames (the drawable's address).
#include <unordered_map>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class DamageTracker {
public:
    struct Item {
        const void* key;
        Footprint footprint;
    };

    // Items in draw order (empty footprints left out). Returns the damaged area and
    // keeps the items for the next call.
    DamageRegion Compare(std::vector<Item> items);
    // The next Compare sees the last frame as empty.
    void Forget();

private:
    std::vector<Item> last_;
};

}  // namespace engine::render
