#pragma once
// The sample events' pictures, drawn on the CPU: one theme per event, the
// sprites each of its five bundles carries, under their bundle names.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Bundle.h"

namespace eventart {

struct Theme {
    std::string title;
    engine::Color skyTop, skyBottom;   // backdrops
    engine::Color ground, groundDark;  // hills
    engine::Color accent;              // trophy, badge ring, passed trails
    engine::Color stone, stoneDark;
    enum class Motif { Meadow, Frost } motif = Motif::Meadow;
};

// Sprites of one bundle ("art", "backgrounds", "icons", "paths", "steps").
std::vector<engine::BundleSprite> BundleSprites(const Theme& theme, const std::string& bundle);

}  // namespace eventart
