/*
 * Keeps one shared set of event sprites and turns decoded pictures into named sprites.
 */
#include "progression/events/AssetBundleHolder.h"

#include <string>

AssetBundleHolder& AssetBundleHolder::Instance() {
    static AssetBundleHolder holder;
    return holder;
}

void AssetBundleHolder::ResetForTests() {
    // Assigns over the same object, so references from Instance stay valid and see empty slots.
    Instance() = AssetBundleHolder{};
}

AssetBundleHolder::Sprite AssetBundleHolder::ToSprite(const engine::Image& image, std::string_view name) {
    if (!image.Valid()) return {};
    Sprite s(engine::render::Texture::FromPixels(image.w, image.h, image.rgba.data(), std::string(name)));
    s.name = std::string(name);
    return s;
}
