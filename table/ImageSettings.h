#pragma once
// The card art of the table: one group per card-face set (how its faces are
// drawn), the card backs and the table backgrounds. Loaded once by the name
// "Quenbrook Image Settings": the code defaults follow the sets the art layer
// draws, and the data asset of that name, when present, is laid over them.
// Pictures are drawn by code when first shown, at the pixel size they are shown
// at, and shared while anything holds them: a face set, back or table no longer
// shown is freed.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/art/CardArt.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Quenbrook::Utilites {

class ImageSettings {
public:
    static constexpr const char* kAssetName = "Quenbrook Image Settings";

    struct CardFaceGroup {
        std::string nameGroup;
        // The rank is drawn as a picture instead of font text.
        bool useImageTextNumber = false;
        engine::Color colorRed{1, 1, 1, 1};
        engine::Color colorBlack{1, 1, 1, 1};
        // Tint the court pictures with the suit colour.
        bool useIconColor = false;
        // Ranks (rank - 1) that show a court picture instead of the main suit picture.
        std::vector<int> cardsRankHasIcon;
        // Left/right and top/bottom insets of the main suit picture, by suit.
        std::vector<engine::Vector2> offsetSuitLarge;
        std::vector<engine::Vector2> offsetTopBottomSuitLarge;
    };

    std::vector<CardFaceGroup> cardFaceGroups;
    int backgroundCount = 0;
    int cardbackCount = 0;

    // The settings of the process (built on first use).
    static ImageSettings& Instance();
    // Code defaults with `asset` laid over them (members of the wrong type are skipped).
    void Load(const nlohmann::ordered_json* asset);

    // Pictures at the table's card size. Indices out of range give an empty sprite.
    engine::render::Sprite Face(int faceSet, int rank, int suit, bool larger);
    engine::render::Sprite Cardback(int index);
    engine::render::Sprite Background(int index);
    engine::render::Sprite PileOutline(engine::art::PileKind kind, int suit = -1);
    engine::render::Sprite Icon(engine::art::IconId id, int sizeUnits);
    engine::render::Sprite HintGlow();
    engine::render::Sprite Shadow();
    engine::render::Sprite SuitSymbol(int suit);

private:
    // Drawn at the target's pixel size (`draw` gets pixels per canvas unit) and re-made when it
    // changes; with `size` (the pixel size `draw` makes), not drawn before it is first shown.
    engine::render::Sprite Cached(const std::string& key,
                                  const std::function<engine::art::SurfacePtr(float)>& draw,
                                  const engine::render::Texture::ScaledSize& size = {});

    std::mutex mutex;
    std::map<std::string, std::weak_ptr<engine::render::Texture>> cache;
};

}  // namespace Quenbrook::Utilites
