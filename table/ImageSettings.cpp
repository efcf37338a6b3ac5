/*
 * Supplies the table's pictures and the settings each card-face set is drawn with. The settings
 * object is made on first use: built-in values come from the art layer, then the asset's groups
 * are laid over them. Each picture getter forms a text key from its arguments and hands a draw
 * function to one shared cache. The cache holds weak references, so a texture lives as long as
 * some sprite uses it, and a later request for a freed key makes it anew.
 */
#include "table/ImageSettings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "rules/state/DataAsset.h"
#include "table/TableLayout.h"

namespace Quenbrook::Utilites {

namespace art = engine::art;
using engine::render::Sprite;
using engine::render::Texture;

namespace {

int Px(float units, float scale) {
    return Texture::ScaledPixels(units, scale);
}

// Accepts three or more numbers, with alpha 1 when there is no fourth: [1, 0, 0] gives opaque red.
// The output is written only after every element has passed, so a bad array leaves the earlier
// colour in place.
bool ReadColor(const nlohmann::ordered_json& j, engine::Color& out) {
    if (!j.is_array() || j.size() < 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    return true;
}

// Only members that are present with the right type are changed, so a partial group keeps the
// built-in values for the rest.
void ApplyGroup(const nlohmann::ordered_json& j, ImageSettings::CardFaceGroup& group) {
    if (!j.is_object()) return;
    auto boolean = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (j[key].is_boolean())
            out = j[key].get<bool>();
        else
            spdlog::warn("{}: {} is not a boolean", ImageSettings::kAssetName, key);
    };
    if (j.contains("nameGroup") && j["nameGroup"].is_string()) group.nameGroup = j["nameGroup"];
    boolean("useImageTextNumber", group.useImageTextNumber);
    boolean("useIconColor", group.useIconColor);
    if (j.contains("colorRed") && !ReadColor(j["colorRed"], group.colorRed))
        spdlog::warn("{}: colorRed is not a colour", ImageSettings::kAssetName);
    if (j.contains("colorBlack") && !ReadColor(j["colorBlack"], group.colorBlack))
        spdlog::warn("{}: colorBlack is not a colour", ImageSettings::kAssetName);
    if (j.contains("cardsRankHasIcon") && j["cardsRankHasIcon"].is_array()) {
        // The asset's list replaces the built-in one and is not added to it; elements that are not
        // integers are dropped.
        group.cardsRankHasIcon.clear();
        for (const auto& v : j["cardsRankHasIcon"])
            if (v.is_number_integer()) group.cardsRankHasIcon.push_back(v.get<int>());
    }
}

}  // namespace

void ImageSettings::Load(const nlohmann::ordered_json* asset) {
    ImageSettings& settings = *this;
    settings.cardFaceGroups.clear();
    for (int set = 0; set < art::FaceSetCount(); ++set) {
        auto info = art::GetFaceSetInfo(set);
        CardFaceGroup group;
        group.nameGroup = info.name;
        group.useImageTextNumber = info.pictureRanks;
        group.colorRed = info.red;
        group.colorBlack = info.black;
        // The values are rank - 1, so 10, 11 and 12 stand for ranks 11, 12 and 13: jack, queen and
        // king.
        group.cardsRankHasIcon = {10, 11, 12};
        group.offsetSuitLarge.assign(4, {18.0f, 18.0f});
        group.offsetTopBottomSuitLarge.assign(4, {40.0f, 20.0f});
        settings.cardFaceGroups.push_back(std::move(group));
    }
    settings.backgroundCount = art::BackgroundCount();
    settings.cardbackCount = art::CardBackCount();
    if (asset && asset->is_object() && asset->contains("cardFaceGroups") &&
        (*asset)["cardFaceGroups"].is_array()) {
        const auto& groups = (*asset)["cardFaceGroups"];
        // Groups are matched by position, not by nameGroup. With four sets and six groups in the
        // asset the last two groups are ignored; with two groups the last two sets keep their
        // built-in values.
        for (size_t i = 0; i < groups.size() && i < settings.cardFaceGroups.size(); ++i)
            ApplyGroup(groups[i], settings.cardFaceGroups[i]);
    }
}

ImageSettings& ImageSettings::Instance() {
    // The static initialiser runs once even when several threads arrive together. The object is
    // not deleted at exit, so no static destructor can pull it away from late users.
    static ImageSettings* settings = [] {
        auto asset = DataAsset::Load(kAssetName);
        if (!asset) spdlog::info("{}: no asset file, using the built-in card art settings", kAssetName);
        auto* made = new ImageSettings();
        made->Load(asset ? &*asset : nullptr);
        return made;
    }();
    return *settings;
}

Sprite ImageSettings::Cached(const std::string& key, const std::function<art::SurfacePtr(float)>& draw,
                             const Texture::ScaledSize& size) {
    // Held through both lookup and creation, so two threads cannot make the same texture twice.
    // The mutex is not recursive: a draw function run from here must not ask for another cached
    // picture.
    std::lock_guard lock(mutex);
    // A new key gets an empty entry here, and locking it gives null just as an expired one does,
    // so both go on to be made.
    std::shared_ptr<Texture> texture = cache[key].lock();
    if (!texture) {
        // Sweeps out the art nobody holds any more, and with it the entry just looked up. If
        // making the texture then fails, no trace of the key stays in the map.
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        texture = size ? Texture::ScaledOnDemand(draw, size, key) : Texture::Scaled(draw, key);
        if (!texture) return {};
        cache[key] = texture;
    }
    Sprite sprite(texture);
    sprite.name = key;
    return sprite;
}

namespace {
SDL_Point CardPixels(float scale) {
    return {Px(Table::Layout::kCardSize.x, scale), Px(Table::Layout::kCardSize.y, scale)};
}

// Card-sized art: `draw(w, h, scale)` gets the card's pixel size at the raster scale.
template <class Draw>
auto CardSized(Draw draw) {
    // The draw function is copied into the returned one, which can therefore outlive this call and
    // run again at another scale.
    return [draw](float scale) {
        const SDL_Point px = CardPixels(scale);
        return draw(px.x, px.y, scale);
    };
}

SDL_Point CanvasPixels(float scale) {
    return {Px(art::kCanvasWidth, scale), Px(art::kCanvasHeight, scale)};
}
}  // namespace

Sprite ImageSettings::Face(int faceSet, int rank, int suit, bool larger) {
    if (faceSet < 0 || faceSet >= art::FaceSetCount() || rank < 1 || rank > 13 || suit < 0 || suit > 3)
        return {};
    auto key = fmt::format("face/{}/{}/{}/{}", faceSet, rank, suit, larger ? 1 : 0);
    return Cached(key, CardSized([=](int w, int h, float) {
                      return art::DrawCardFace(faceSet, rank, suit, larger, w, h);
                  }),
                  CardPixels);
}

Sprite ImageSettings::Cardback(int index) {
    if (index < 0 || index >= art::CardBackCount()) return {};
    return Cached(fmt::format("back/{}", index),
                  CardSized([=](int w, int h, float) { return art::DrawCardBack(index, w, h); }), CardPixels);
}

Sprite ImageSettings::Background(int index) {
    if (index < 0 || index >= art::BackgroundCount()) return {};
    return Cached(
        fmt::format("background/{}", index),
        [=](float scale) {
            const SDL_Point px = CanvasPixels(scale);
            return art::DrawBackground(index, px.x, px.y);
        },
        CanvasPixels);
}

// The suit enters the key as given, so the default -1 has an entry apart from the four suits.
Sprite ImageSettings::PileOutline(art::PileKind kind, int suit) {
    return Cached(fmt::format("pile/{}/{}", static_cast<int>(kind), suit),
                  CardSized([=](int w, int h, float) { return art::DrawPileOutline(kind, w, h, suit); }));
}

// The size is part of the key: one icon at 96 and at 48 units makes two textures.
Sprite ImageSettings::Icon(art::IconId id, int sizeUnits) {
    if (static_cast<int>(id) < 0 || id >= art::IconId::Count || sizeUnits <= 0) return {};
    return Cached(
        fmt::format("icon/{}/{}", static_cast<int>(id), sizeUnits),
        [=](float scale) { return art::DrawIcon(id, Px(sizeUnits, scale)); },
        [=](float scale) {
            return SDL_Point{Px(sizeUnits, scale), Px(sizeUnits, scale)};
        });
}

Sprite ImageSettings::HintGlow() {
    return Cached("glow", CardSized([](int w, int h, float scale) {
                      return art::DrawHintGlow(w, h, Px(18, scale), {1.0f, 0.9f, 0.3f, 1.0f});
                  }));
}

Sprite ImageSettings::Shadow() {
    return Cached("shadow",
                  CardSized([](int w, int h, float scale) { return art::DrawCardShadow(w, h, Px(10, scale)); }));
}

// The scale is ignored here: the symbol is drawn with the same 64 whatever the target's pixel
// size.
Sprite ImageSettings::SuitSymbol(int suit) {
    return Cached(fmt::format("suit/{}", suit),
                  [=](float) { return art::DrawSuitSymbol(suit, 64, engine::Color::white()); });
}

}  // namespace Quenbrook::Utilites
