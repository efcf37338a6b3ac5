// Picker previews of the looks: the same drawings as the table's, small.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"

namespace engine::art {

using namespace detail;

int LookCount(LookKind kind) {
    switch (kind) {
        case LookKind::Table:
            return BackgroundCount();
        case LookKind::CardBack:
            return CardBackCount();
        case LookKind::CardFace:
            return FaceSetCount();
    }
    // Reached for a value outside the enum; a count of 0 makes DrawLookPreview refuse every index
    // of such a kind.
    return 0;
}

SurfacePtr DrawLookPreview(LookKind kind, int index, int widthPx, int heightPx) {
    if (index < 0 || index >= LookCount(kind)) {
        spdlog::warn("art: no look {} of kind {}", index, static_cast<int>(kind));
        return nullptr;
    }
    if (!CheckSize("look preview", widthPx, heightPx)) return nullptr;
    if (kind == LookKind::CardBack) return DrawCardBack(index, widthPx, heightPx);
    if (kind == LookKind::CardFace) return DrawCardFace(index, 13, 1, false, widthPx, heightPx);
    SurfacePtr s = DrawBackground(index, widthPx, heightPx);
    if (!s) return s;
    // Round the corners of the opaque background.
    Canvas shape(widthPx, heightPx);
    Path rounded;
    const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    // The radius is 16% of the shorter side, so a 100 by 140 preview gets corners of 16 pixels.
    rounded.AddRoundRect(0, 0, w, h, std::min(w, h) * 0.16f);
    const Mask mask = shape.Coverage(rounded);
    SDL_LockSurface(s.get());
    for (int y = 0; y < heightPx; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond widthPx * 4 bytes.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        // Replaces the fourth byte of each pixel, its alpha, and leaves the colour alone, which
        // works because the background starts opaque. Adding 0.5 rounds to nearest: coverage 0.5
        // gives 127.5 + 0.5 = 128.
        for (int x = 0; x < widthPx; ++x)
            row[x * 4 + 3] = static_cast<Uint8>(std::clamp(mask.At(x, y) * 255.0f + 0.5f, 0.0f, 255.0f));
    }
    SDL_UnlockSurface(s.get());
    return s;
}

}  // namespace engine::art
