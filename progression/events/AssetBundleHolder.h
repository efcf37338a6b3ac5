#pragma once
// The event's art as the content manager took it from the five bundles; the
// event controller copies the slots. One holder per process, made on first
// use (the data asset "Asset Bundle Holder").
#include <string_view>
#include <vector>

#include "engine/io/Image.h"
#include "engine/render/Texture.h"

struct AssetBundleHolder {
    using Sprite = engine::render::Sprite;

    static constexpr const char* kAssetName = "Asset Bundle Holder";
    static AssetBundleHolder& Instance();
    // Empties every slot (tests, and a fresh process).
    static void ResetForTests();

    Sprite gameBackground, popupBackground, notificationIcon, selectedIcon, steppingStone_cleared,
        steppingStone_outline, steppingStone_uncleared, eventTrophy;
    std::vector<Sprite> mapEventArt;
    Sprite trailRight, trailStraight, trailL, trailRightPassed, trailStraightPassed, trailLPassed;

    // A sprite over a whole decoded picture; invalid for an invalid picture.
    static Sprite ToSprite(const engine::Image& image, std::string_view name);
};
